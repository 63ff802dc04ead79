/*
 * Keeps a transparent image and a painter scaled by size / 32 for drawing in grid units; finish()
 * ends the painting and must come last.
 */
#include "tools/artgen/IconCanvas.h"

#include <algorithm>

namespace discmenu::artgen {

namespace {

QImage transparentImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

IconCanvas::IconCanvas(int size) : m_size(size), m_image(transparentImage(size)), m_painter(&m_image) {
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.scale(size / 32.0, size / 32.0);
}

double IconCanvas::line(double units, double minimumPixels) const {
    // At 16 pixels a pixel is 2 units, so line(1.3, 1.0) gives 2.
    return std::max(units, minimumPixels * 32.0 / m_size);
}

QImage IconCanvas::finish() {
    m_painter.end();
    return m_image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace discmenu::artgen
