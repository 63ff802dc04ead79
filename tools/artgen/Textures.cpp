/*
 * Each texture supplies a function from pixel position to colour, and paintEach runs it over the
 * whole image. The colour functions derive their values from coordinates, noise and hashes of the
 * seed, so the same arguments repeat the same picture. Offsets added to the seed give separate
 * patterns within one texture. Functions that take a span of colours need at least one entry, as
 * they index it directly or by a remainder.
 */
#include "tools/artgen/Textures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tools/artgen/Noise.h"

namespace discmenu::artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Clamping t lets callers pass sums that overshoot 0 to 1: below 0 gives plain `a`, above 1 plain
// `b`.
QRgb mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const auto channel = [&](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return qRgb(channel(a.red(), b.red()), channel(a.green(), b.green()),
                channel(a.blue(), b.blue()));
}

// Factors above 1 brighten, and each channel is capped on its own: 240 * 1.25 = 300 becomes 255.
// Strong factors can therefore shift the hue as well as the brightness.
QRgb shade(QRgb colour, double factor) {
    const auto channel = [&](int v) {
        return std::clamp(static_cast<int>(std::lround(v * factor)), 0, 255);
    };
    return qRgb(channel(qRed(colour)), channel(qGreen(colour)), channel(qBlue(colour)));
}

template <typename Colour>
QImage paintEach(QSize size, Colour colourAt) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        // Format_RGB32 stores one 32-bit QRgb per pixel, which is what makes this cast valid.
        // Going through scanLine also respects any padding at the end of a row.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) line[x] = colourAt(x, y);
    }
    return image;
}

}  // namespace

QImage mosaicTexture(QSize size, std::span<const QColor> glass, const QColor& lead, double cell,
                     std::uint32_t seed) {
    // One jittered seed point per grid cell; a pixel belongs to the nearest
    // point, and lies on a seam where the two nearest are almost as near.
    const auto site = [&](int gx, int gy) {
        return QPointF((gx + 0.15 + 0.7 * random01(gx, gy, seed)) * cell,
                       (gy + 0.15 + 0.7 * random01(gx, gy, seed + 1)) * cell);
    };
    return paintEach(size, [&](int x, int y) {
        const QPointF p(x + 0.5, y + 0.5);
        const int gx = static_cast<int>(std::floor(p.x() / cell));
        const int gy = static_cast<int>(std::floor(p.y() / cell));
        double best = std::numeric_limits<double>::max();
        double second = best;
        int bestX = 0, bestY = 0;
        // Neighbouring cells must be searched too, because the nearest point of a pixel close to a
        // cell border may lie across it.
        for (int j = gy - 1; j <= gy + 1; ++j) {
            for (int i = gx - 1; i <= gx + 1; ++i) {
                const QPointF d = p - site(i, j);
                const double distance = std::hypot(d.x(), d.y());
                if (distance < best) {
                    // The old best has to move down before it is overwritten, or the runner-up
                    // would be lost and the seam test below would fail.
                    second = best;
                    best = distance;
                    bestX = i;
                    bestY = j;
                } else if (distance < second) {
                    second = distance;
                }
            }
        }
        // Midway between two points the difference is 0, and it changes by 2 for each pixel moved
        // along the line joining them. The limit of 1 thus gives a seam about one pixel wide
        // there.
        if (second - best < 1.0) return lead.rgb();
        // Hashing the cell's grid position gives every pixel of a pane the same colour.
        // Neighbouring panes may draw the same one.
        const QColor& pane = glass[hash(bestX, bestY, seed + 2) % glass.size()];
        // Light falls through the middle of each pane.
        const double glow = 1.25 - 0.5 * std::min(1.0, best / (cell * 0.75));
        return shade(pane.rgb(), glow);
    });
}

QImage stripeTexture(QSize size, std::span<const QColor> colours, double width) {
    return paintEach(size, [&](int x, int) {
        const double position = (x + 0.5) / width;
        // With width 8 and three colours, x = 20 gives position 2.5625: stripe 2, a little past
        // its middle. The sine then lifts the factor from 0.7 at the edges to 1.15 in the middle.
        const auto index = static_cast<std::size_t>(std::floor(position)) % colours.size();
        const double across = position - std::floor(position);
        return shade(colours[index].rgb(), 0.7 + 0.45 * std::sin(across * kPi));
    });
}

QImage streakTexture(QSize size, const QColor& dark, const QColor& light, double angle,
                     std::uint32_t seed) {
    const double c = std::cos(angle * kPi / 180);
    const double s = std::sin(angle * kPi / 180);
    return paintEach(size, [&](int x, int y) {
        // Rotates the pixel into axes along and across the streaks. The noise is then sampled far
        // more slowly along (1/40) than across (1/1.3), which draws it out into streaks.
        const double along = x * c + y * s;
        const double across = -x * s + y * c;
        const double streak = fractalNoise(along / 40.0, across / 1.3, seed, 3);
        const double grain = random01(x, y, seed + 7) * 0.15;
        return mix(dark, light, std::pow(streak, 1.6) * 1.5 + grain - 0.1);
    });
}

QImage woodTexture(QSize size, const QColor& light, const QColor& dark, std::uint32_t seed) {
    return paintEach(size, [&](int x, int y) {
        const double warp = 9 * fractalNoise(x / 40.0, y / 10.0, seed, 3);
        // The factor 1.5 repeats a ring about every 4.2 rows (2π / 1.5). Noise and the slow sine
        // over x shift the phase, so the rings waver instead of running straight.
        const double rings = 0.5 + 0.5 * std::sin((y + warp) * 1.5 + std::sin(x / 23.0) * 2.0);
        const double fibre = fractalNoise(x / 14.0, y * 1.8, seed + 3, 2);
        return mix(light, dark, std::pow(rings, 3.0) * 0.7 + (fibre - 0.5) * 0.45);
    });
}

QImage marbleTexture(QSize size, const QColor& base, const QColor& vein, std::uint32_t seed) {
    return paintEach(size, [&](int x, int y) {
        const double turbulence = fractalNoise(x / 14.0, y / 14.0, seed, 4);
        const double band = std::abs(std::sin(x / 7.0 + y / 11.0 + turbulence * 8.0));
        // The band is 0 along the winding lines where the sine crosses zero, giving full vein
        // colour there. The power makes it fade quickly: a band of 0.5 leaves a weight of only
        // about 0.09.
        const double veinWeight = std::pow(1.0 - band, 3.5);
        const double cloud = 0.9 + 0.2 * fractalNoise(x / 6.0, y / 6.0, seed + 9, 2);
        return mix(QColor::fromRgb(shade(base.rgb(), cloud)), vein, veinWeight);
    });
}

QImage speckleTexture(QSize size, std::span<const QColor> colours, std::uint32_t seed) {
    QImage image = paintEach(size, [&](int x, int y) {
        return shade(colours[0].rgb(), 0.8 + 0.4 * fractalNoise(x / 4.0, y / 4.0, seed, 2));
    });
    // One dab for every three pixels, so 60 x 30 gets 600; dabs may overlap. A zero width or
    // height gives no dabs, so the remainders below never divide by zero.
    const int dabs = size.width() * size.height() / 3;
    for (int i = 0; i < dabs; ++i) {
        const int x = static_cast<int>(hash(i, 1, seed) % static_cast<unsigned>(size.width()));
        const int y = static_cast<int>(hash(i, 2, seed) % static_cast<unsigned>(size.height()));
        const QColor& colour = colours[hash(i, 3, seed) % colours.size()];
        // An extent of 0 paints a single pixel, 1 a block of 2 x 2. The bounds check below cuts
        // off blocks that cross the right or bottom edge.
        const int extent = static_cast<int>(hash(i, 4, seed) % 2);
        for (int dy = 0; dy <= extent; ++dy) {
            for (int dx = 0; dx <= extent; ++dx) {
                if (image.rect().contains(x + dx, y + dy)) image.setPixel(x + dx, y + dy, colour.rgb());
            }
        }
    }
    return image;
}

}  // namespace discmenu::artgen
