#pragma once
// Pictures of the artwork for people to look at (docs/art/): each window's
// client area put together from its description and the freshly written
// files, and a sheet of every icon, enlarged. They are read back from the
// encoded bytes, so they show what the program will decode.

#include <map>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QString>

#include "art/Art.h"

namespace discmenu::artgen {

using EncodedArt = std::map<const art::Picture*, QByteArray>;

// (file name, picture) pairs.
std::vector<std::pair<QString, QImage>> documentationSheets(const EncodedArt& art,
                                                            const QByteArray& desktopIcon);

}  // namespace discmenu::artgen
