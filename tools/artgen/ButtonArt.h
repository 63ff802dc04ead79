#pragma once
// The lettered picture buttons of the picture and audio menus: one word on
// black, placed where the window shows it whatever lies on top. A button's
// description is one row of a table (Form2Buttons.cpp, Form3Buttons.cpp);
// drawing it is the same for all.

#include <cstdint>
#include <span>

#include <QImage>
#include <QMarginsF>

#include "tools/artgen/Fonts.h"
#include "tools/artgen/Looks.h"
#include "base/window/Descriptions.h"

namespace discmenu::artgen {

enum class Setting {
    AsWritten,          // the text in the typeface as it is
    TallFirstCapitals,  // capitals, the first letter of each word taller
    Twisted,            // warped capitals with drips
};

enum class Fit {
    KeepShape,  // as large as fits, centred, in the letters' own proportions
    Fill,       // stretched to fill the whole free area
};

struct ButtonArt {
    const art::Picture* picture;
    const char* file;                 // name in art/
    const WindowDescription* window;  // the window whose button shows it
    QSize size;                       // pixels
    const char* text;
    Typeface face;
    Setting setting;
    double letterSpacing;  // percent of the normal advance
    Fit fit;
    QMarginsF margins;     // pixels kept free inside the unshared visible area
    Look look;
    Rgb colour;            // stated brighter-half average of the lettering
    std::uint32_t seed;
};

std::span<const ButtonArt> form2Buttons();
std::span<const ButtonArt> form3Buttons();

// The finished picture, its lettering tuned to `colour`.
QImage drawButton(const ButtonArt& button);

}  // namespace discmenu::artgen
