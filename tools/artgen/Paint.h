#pragma once
// Drawing steps shared by every picture: filling and stroking outlines with
// antialiasing on a black canvas, glows, edge bevels, and the final tuning of
// a lettering's colour to its stated value.

#include <span>

#include <QBrush>
#include <QImage>
#include <QPainterPath>

#include "tools/artgen/Measure.h"

namespace discmenu::artgen {

// An opaque black picture of `size`, in the format every step draws on.
QImage blackCanvas(QSize size);

void fillPath(QImage& canvas, const QPainterPath& path, const QBrush& brush);
void strokePath(QImage& canvas, const QPainterPath& path, const QBrush& brush, double width);

// Adds (lighten-only) a soft halo of `colour` around `path`; `radius` in pixels.
void addGlow(QImage& canvas, const QPainterPath& path, const QColor& colour, int radius);

// The outline grown or shrunk by `distance` pixels on every side.
QPainterPath grown(const QPainterPath& path, double distance);
QPainterPath shrunk(const QPainterPath& path, double distance);

// The part of `path` between rows `top` and `bottom` (pixels, fractional).
QPainterPath rowsOf(const QPainterPath& path, double top, double bottom);

// The rim of `path` lit by a light from the direction (dx, dy): what the path
// covers and its copy moved by (dx, dy) does not. (-1, -1) gives the top-left rim.
QPainterPath litRim(const QPainterPath& path, double dx, double dy);

// Scales the red, green and blue of everything lit in `area` (less
// `excluded`) until its brighter-half average is `target`, within one unit
// where the picture allows it. Returns the average reached.
Rgb tuneToColour(QImage& canvas, const QRect& area, Rgb target,
                 std::span<const QRect> excluded = {});

// `colour` made lighter (factor > 1) or darker (< 1), channel by channel.
QColor scaled(const QColor& colour, double factor);
QColor toColor(Rgb rgb);

// Stores `source` onto `target` where it is lighter, pixel by pixel.
void lightenOnto(QImage& target, const QImage& source);

}  // namespace discmenu::artgen
