#pragma once
// The styles of lettering: each paints one word's outline on a black canvas
// in colours built around the word's stated colour. The caller tunes the
// result to that colour exactly afterwards (Paint.h), so a look only has to
// get the character right: the surface, its light and its edges.

#include <cstdint>

#include <QImage>
#include <QPainterPath>

#include "tools/artgen/Measure.h"

namespace discmenu::artgen {

using Look = void (*)(QImage& canvas, const QPainterPath& word, Rgb colour, std::uint32_t seed);

namespace looks {

void stainedGlass(QImage&, const QPainterPath&, Rgb, std::uint32_t);  // mosaic, leaded seams
void sheen(QImage&, const QPainterPath&, Rgb, std::uint32_t);         // soft light from above
void chromeStreaks(QImage&, const QPainterPath&, Rgb, std::uint32_t); // mirrored horizon, streaks
void chrome(QImage&, const QPainterPath&, Rgb, std::uint32_t);        // neutral mirror chrome
void redGoldStripes(QImage&, const QPainterPath&, Rgb, std::uint32_t);
void glintOutline(QImage&, const QPainterPath&, Rgb, std::uint32_t);  // dark red to magenta, yellow glints
void redOverBlue(QImage&, const QPainterPath&, Rgb, std::uint32_t);   // glossy two-tone halves
void marbled(QImage&, const QPainterPath&, Rgb, std::uint32_t);       // stone with darker veins
void glow(QImage&, const QPainterPath&, Rgb, std::uint32_t);          // thin letters, faint halo
void brushedMetal(QImage&, const QPainterPath&, Rgb, std::uint32_t);
void gold(QImage&, const QPainterPath&, Rgb, std::uint32_t);
void woodGrain(QImage&, const QPainterPath&, Rgb, std::uint32_t);
void glossy(QImage&, const QPainterPath&, Rgb, std::uint32_t);        // lacquer with highlights
void glass(QImage&, const QPainterPath&, Rgb, std::uint32_t);         // clear glass, white glints
void raised(QImage&, const QPainterPath&, Rgb, std::uint32_t);        // lit top-left rim
void plain(QImage&, const QPainterPath&, Rgb, std::uint32_t);         // gentle top-to-bottom shade
void lighterTop(QImage&, const QPainterPath&, Rgb, std::uint32_t);    // clearly lighter upper part
void streaked(QImage&, const QPainterPath&, Rgb, std::uint32_t);      // paint with lighter streaks
void outlined(QImage&, const QPainterPath&, Rgb, std::uint32_t);      // light outline, darker core
void hotMetal(QImage&, const QPainterPath&, Rgb, std::uint32_t);      // orange with a bright top

}  // namespace looks

}  // namespace discmenu::artgen
