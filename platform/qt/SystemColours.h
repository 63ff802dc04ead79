#pragma once
// Maps a description colour to a Qt colour. System colours (top bit set)
// follow the desktop's palette, so the menu takes on the desktop's theme as
// the original took on the Windows colour scheme.

#include <QColor>
#include <QPalette>

#include "base/window/Colour.h"

namespace discmenu {

QColor toQColor(Colour colour, const QPalette& palette);

}  // namespace discmenu
