#pragma once
// Procedural surfaces for lettering and icons: glass mosaics, stripes,
// brushed metal, wood, marble. Each is an opaque picture of the asked size,
// drawn from fixed seeds (see Noise.h), meant as a brush clipped to an outline.

#include <cstdint>
#include <span>

#include <QColor>
#include <QImage>

namespace discmenu::artgen {

// Stained glass: irregular cells of the `glass` colours, each a little
// lighter at its centre, parted by seams of `lead`. `cell` is the mean cell
// size in pixels.
QImage mosaicTexture(QSize size, std::span<const QColor> glass, const QColor& lead, double cell,
                     std::uint32_t seed);

// Vertical stripes of `colours` in turn, each `width` pixels, shaded like
// rounded ribs: lighter in their middle.
QImage stripeTexture(QSize size, std::span<const QColor> colours, double width);

// Streaks along the direction of `angle` (degrees, 0 = horizontal), blending
// `dark` and `light` by fine noise: brushed metal, or lighter streaks in paint.
QImage streakTexture(QSize size, const QColor& dark, const QColor& light, double angle,
                     std::uint32_t seed);

// Wood grain: wavy growth rings between `light` and `dark` running along the
// picture, with fine fibres.
QImage woodTexture(QSize size, const QColor& light, const QColor& dark, std::uint32_t seed);

// Marble: a `base` stone with winding veins of `vein`.
QImage marbleTexture(QSize size, const QColor& base, const QColor& vein, std::uint32_t seed);

// Speckles: dabs of `colours` of 1 to 3 pixels on a ground of colours[0].
QImage speckleTexture(QSize size, std::span<const QColor> colours, std::uint32_t seed);

}  // namespace discmenu::artgen
