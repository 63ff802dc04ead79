#pragma once
// Decodes the embedded artwork into Qt images. Pictures are never scaled:
// a bitmap keeps its pixel size, and an icon drawn in a control is its
// 32 x 32 image with the transparency mask applied.

#include <QIcon>
#include <QPixmap>

#include "art/Art.h"

namespace discmenu {

// The picture as a control or background draws it.
QPixmap decodePicture(const art::Picture& picture);

// Every image of an icon, for title bars and task switchers.
QIcon decodeIcon(const art::Picture& picture);

}  // namespace discmenu
