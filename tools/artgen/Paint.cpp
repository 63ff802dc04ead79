/*
 * Supplies the geometry and pixel steps that pictures are built from. Growing, shrinking and
 * stroking all derive from one band around the outline, and the results are painted through
 * fillPath(). Blurring and gain work directly on pixels. tuneToColour() belongs after the
 * painting, since it measures the finished canvas and rescales it.
 */
#include "tools/artgen/Paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include <QPainter>
#include <QPainterPathStroker>

namespace discmenu::artgen {

namespace {

// The band is centred on the outline, so half of `width` lies on each side. That is why grown()
// and shrunk() ask for twice their distance.
QPainterPath outlineBand(const QPainterPath& path, double width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(path);
}

// One horizontal and one vertical pass of a box blur, radius r, on every
// channel of a premultiplied image.
QImage boxBlur(const QImage& source, int r) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width();
    const int h = image.height();
    const auto pass = [&](bool horizontal) {
        QImage out(image.size(), image.format());
        const int length = horizontal ? w : h;
        const int lines = horizontal ? h : w;
        for (int line = 0; line < lines; ++line) {
            for (int i = 0; i < length; ++i) {
                std::array<int, 4> sum{};
                int count = 0;
                // Near an edge the window is cut short and the sum is divided by the samples
                // really taken: at i = 0 with r = 2 that is 3 instead of 5, so borders do not
                // darken.
                for (int k = std::max(0, i - r); k <= std::min(length - 1, i + r); ++k) {
                    const QRgb p = horizontal ? image.pixel(k, line) : image.pixel(line, k);
                    sum[0] += qRed(p);
                    sum[1] += qGreen(p);
                    sum[2] += qBlue(p);
                    sum[3] += qAlpha(p);
                    ++count;
                }
                const QRgb value = qRgba(sum[0] / count, sum[1] / count, sum[2] / count,
                                         sum[3] / count);
                if (horizontal) out.setPixel(i, line, value);
                else out.setPixel(line, i, value);
            }
        }
        // The second pass reads the output of the first, which makes the two one-way blurs a
        // square one.
        image = out;
    };
    pass(true);
    pass(false);
    return image;
}

QImage applyGain(const QImage& original, const std::array<double, 3>& gain) {
    QImage image = original;
    for (int y = 0; y < image.height(); ++y) {
        // The cast relies on a format with 32 bits per pixel. scanLine() detaches the shared copy,
        // so `original` keeps its pixels.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const auto channel = [](int v, double g) {
                return std::clamp(static_cast<int>(std::lround(v * g)), 0, 255);
            };
            line[x] = qRgba(channel(qRed(p), gain[0]), channel(qGreen(p), gain[1]),
                            channel(qBlue(p), gain[2]), qAlpha(p));
        }
    }
    return image;
}

}  // namespace

QImage blackCanvas(QSize size) {
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::black);
    return canvas;
}

void fillPath(QImage& canvas, const QPainterPath& path, const QBrush& brush) {
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, brush);
}

void strokePath(QImage& canvas, const QPainterPath& path, const QBrush& brush, double width) {
    fillPath(canvas, outlineBand(path, width), brush);
}

void addGlow(QImage& canvas, const QPainterPath& path, const QColor& colour, int radius) {
    QImage halo(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    halo.fill(Qt::transparent);
    {
        // The inner scope ends this painter before `halo` is read and replaced below.
        QPainter painter(&halo);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(grown(path, radius / 2.0), colour);
    }
    // Blurring twice gives a softer fall-off than one box. For radius 4 the shape grows by 2 and
    // each blur has radius 2, so the halo reaches about 6 pixels out.
    halo = boxBlur(boxBlur(halo, (radius + 1) / 2), (radius + 1) / 2);
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Lighten);
    painter.drawImage(0, 0, halo);
}

QPainterPath grown(const QPainterPath& path, double distance) {
    return path.united(outlineBand(path, 2 * distance)).simplified();
}

QPainterPath shrunk(const QPainterPath& path, double distance) {
    return path.subtracted(outlineBand(path, 2 * distance));
}

QPainterPath rowsOf(const QPainterPath& path, double top, double bottom) {
    // The extra pixel at each side keeps the band's vertical edges off the path, so it is cut by
    // rows alone.
    const QRectF bounds = path.boundingRect().adjusted(-1, 0, 1, 0);
    QPainterPath band;
    band.addRect(QRectF(bounds.left(), top, bounds.width(), bottom - top));
    return path.intersected(band);
}

QPainterPath litRim(const QPainterPath& path, double dx, double dy) {
    // The copy moves away from the light: for (-1, -1) it shifts right and down, uncovering the
    // top and left edges.
    return path.subtracted(path.translated(-dx, -dy));
}

// `area` decides what is measured, but the gain is applied to the whole canvas. Throws when
// nothing in the area is lit, at the start or after a round has darkened it.
Rgb tuneToColour(QImage& canvas, const QRect& area, Rgb target,
                 std::span<const QRect> excluded) {
    const QImage original = canvas;
    std::array<double, 3> gain{1, 1, 1};
    const auto measure = [&] {
        const auto measured = brighterHalfAverage(canvas, area, excluded);
        if (!measured) throw std::runtime_error("tuneToColour: nothing lit in the area");
        return *measured;
    };
    Rgb reached = measure();
    // Scaling changes which pixels are lit and which form the brighter half, so one step may miss
    // and the result is measured again. After 16 rounds the last attempt stays on the canvas.
    for (int round = 0; round < 16 && channelDistance(reached, target) > 1; ++round) {
        const std::array<int, 3> want{target.red, target.green, target.blue};
        const std::array<int, 3> have{reached.red, reached.green, reached.blue};
        // The added 0.5 avoids dividing by zero and keeps a gain from sticking at zero. Wanting
        // 200 and having 100 multiplies the gain by about 1.995.
        for (std::size_t c = 0; c < 3; ++c) gain[c] *= (want[c] + 0.5) / (have[c] + 0.5);
        // Starting from the original each time keeps rounding and clipping from piling up over the
        // rounds.
        canvas = applyGain(original, gain);
        reached = measure();
    }
    return reached;
}

QColor scaled(const QColor& colour, double factor) {
    const auto channel = [&](int v) {
        return std::clamp(static_cast<int>(std::lround(v * factor)), 0, 255);
    };
    // The result is opaque, whatever alpha `colour` had.
    return QColor(channel(colour.red()), channel(colour.green()), channel(colour.blue()));
}

QColor toColor(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

void lightenOnto(QImage& target, const QImage& source) {
    QPainter painter(&target);
    // For opaque pixels the larger value is taken in each channel: (200, 10, 0) with (50, 90, 0)
    // gives (200, 90, 0).
    painter.setCompositionMode(QPainter::CompositionMode_Lighten);
    painter.drawImage(0, 0, source);
}

}  // namespace discmenu::artgen
