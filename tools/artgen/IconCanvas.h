#pragma once
// A transparent square canvas with a painter set to the 32-unit design grid.

#include <QImage>
#include <QPainter>

namespace discmenu::artgen {

class IconCanvas {
public:
    explicit IconCanvas(int size);

    QPainter& painter() { return m_painter; }
    // True at 16 pixels and below, where designs drop detail and thicken lines.
    bool small() const { return m_size <= 16; }
    // A line width in design units that stays at least `minimumPixels` wide.
    double line(double units, double minimumPixels = 1.0) const;
    QImage finish();

private:
    int m_size;
    QImage m_image;
    QPainter m_painter;
};

}  // namespace discmenu::artgen
