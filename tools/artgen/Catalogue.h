#pragma once
// Every file the generator writes into art/: its name, how it is drawn, and
// the embedded picture of Art.h it becomes (none for the desktop files,
// which the program does not embed).

#include <functional>
#include <vector>

#include <QByteArray>
#include <QImage>

#include "art/Art.h"

namespace discmenu::artgen {

struct ArtFile {
    const art::Picture* picture;  // null: not embedded
    const char* name;             // file name in art/
    std::function<QByteArray()> bytes;
};

std::vector<ArtFile> artCatalogue();

}  // namespace discmenu::artgen
