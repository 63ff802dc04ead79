/*
 * Both functions copy a QPainterPath, change the copy and return it, and measure everything
 * against the bounding box of the untouched input. One shifts the path elements along a sine wave,
 * the other unites new shapes with the outline.
 */
#include "tools/artgen/Shapes.h"

#include <cmath>

#include "tools/artgen/Noise.h"

namespace discmenu::artgen {

QPainterPath warped(const QPainterPath& path, double amplitude, double wavelength) {
    const QRectF box = path.boundingRect();
    QPainterPath out = path;
    // The elements include the control points of curves, so curves bend with their ends. No points
    // are added: a straight edge stays straight between its displaced ends.
    for (int i = 0; i < out.elementCount(); ++i) {
        const QPainterPath::Element e = out.elementAt(i);
        const double along = (e.x - box.left()) / wavelength * 2 * 3.14159265358979;
        const double height = (e.y - box.center().y()) / box.height();
        out.setElementPositionAt(i, e.x + height * amplitude * 1.2 * std::cos(along),
                                 e.y + amplitude * std::sin(along));
    }
    return out;
}

QPainterPath withDrips(const QPainterPath& path, int count, double length, std::uint32_t seed) {
    const QRectF box = path.boundingRect();
    QPainterPath out = path;
    for (int i = 0; i < count; ++i) {
        const double x = box.left() + box.width() * (i + 0.3 + 0.4 * random01(i, 0, seed)) / count;
        // The drip leaves from the lowest paint in its column.
        QPainterPath column;
        column.addRect(QRectF(x - 0.6, box.top(), 1.2, box.height()));
        // Measured on `path`, not on `out`, so an earlier drip never lengthens a later one. A
        // column without paint, such as a gap between letters, gets no drip.
        const QRectF hit = path.intersected(column).boundingRect();
        if (hit.isEmpty()) continue;
        const double fall = length * (0.45 + 0.55 * random01(i, 1, seed));
        const double width = 2.0 + 1.0 * random01(i, 2, seed);
        QPainterPath drip;
        drip.addRoundedRect(QRectF(x - width / 2, hit.bottom() - 2, width, fall), width / 2,
                            width / 2);
        drip.addEllipse(QPointF(x, hit.bottom() + fall - 1.2), width * 0.85, width * 0.95);
        out = out.united(drip);
    }
    return out;
}

}  // namespace discmenu::artgen
