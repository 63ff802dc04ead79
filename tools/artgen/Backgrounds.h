#pragma once
// The two window backgrounds: Form1's black picture with its two dark-blue
// bands, and Form4's picture of labels and numbers on black.

#include <QImage>
#include <QRect>
#include <span>

#include "tools/artgen/Fonts.h"
#include "tools/artgen/Looks.h"

namespace discmenu::artgen {

// 97 x 366: the main menu's client area plus the unseen right column and
// lower rows.
QImage drawForm1Background();

// One label of the misc menu's picture. A label may end in a second run of
// another face or shade ("X Blooper", "Monty Scratch").
struct LabelArt {
    const char* text;
    Typeface face;
    QRect box;  // pixels: the label's lettering fills it exactly
    Rgb colour;
    Look look;
    const char* tail = nullptr;
    Typeface tailFace = Typeface::Sans;
    double tailShade = 1.0;  // below 1: the tail darker than the head
};

// Every label and number of the picture, in reading order.
std::span<const LabelArt> form4Labels();

// 382 x 175.
QImage drawForm4Background();

}  // namespace discmenu::artgen
