/*
 * Draws three yellow face icons from vector shapes in 32-unit coordinates, whatever the pixel size
 * asked for. Each drawing starts an IconCanvas, paints the head, adds its features on top and
 * hands back the image from finish(). The helpers share one painter and leave their pen and brush
 * behind, so the code that follows sets its own before drawing.
 */
#include <QPainterPath>

#include "tools/artgen/IconCanvas.h"
#include "tools/artgen/Icons.h"

namespace discmenu::artgen {

namespace {

const QColor kYellow(0xff, 0xff, 0x00);
const QColor kRed(0xff, 0x00, 0x00);

// The round yellow head with its black rim and two black oval eyes.
void head(IconCanvas& canvas) {
    QPainter& p = canvas.painter();
    p.setPen(QPen(Qt::black, canvas.line(1.6, 1.2)));
    p.setBrush(kYellow);
    p.drawEllipse(QPointF(16, 16), 14.6, 14.6);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // At 16 pixels a unit is half a pixel: the larger radius makes the eye 2.2 pixels wide instead
    // of 1.9.
    const double rx = canvas.small() ? 2.2 : 1.9;
    const double ry = canvas.small() ? 3.4 : 3.2;
    p.drawEllipse(QPointF(11.3, 11.5), rx, ry);
    p.drawEllipse(QPointF(20.7, 11.5), rx, ry);
}

// The wide open mouth: a black rim, red inside.
void openMouth(IconCanvas& canvas, double top) {
    QPainter& p = canvas.painter();
    QPainterPath mouth;
    mouth.moveTo(7.5, top);
    mouth.cubicTo(11, top + 1.8, 21, top + 1.8, 24.5, top);
    mouth.cubicTo(22.5, top + 10, 9.5, top + 10, 7.5, top);
    p.setPen(QPen(Qt::black, canvas.line(1.5, 1.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::black);
    p.drawPath(mouth);
    // The tongue fills the lower part of the mouth.
    QPainterPath tongue;
    tongue.addEllipse(QPointF(16, top + 7.2), 5.2, 3.6);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    // The ellipse reaches down to top + 10.8 but the mouth's lower curve only to top + 7.5, so the
    // part outside is cut off.
    p.drawPath(tongue.intersected(mouth));
}

void grinEnds(IconCanvas& canvas, double top) {
    QPainter& p = canvas.painter();
    p.setPen(QPen(Qt::black, canvas.line(1.3, 1.0), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6.0, top - 1.8), QPointF(7.6, top + 0.6));
    p.drawLine(QPointF(26.0, top - 1.8), QPointF(24.4, top + 0.6));
}

}  // namespace

QImage drawGrinningFace(int size) {
    IconCanvas canvas(size);
    head(canvas);
    openMouth(canvas, 18.5);
    if (!canvas.small()) grinEnds(canvas, 18.5);
    return canvas.finish();
}

QImage drawWhiskerFace(int size) {
    IconCanvas canvas(size);
    head(canvas);
    QPainter& p = canvas.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(16, 16.2), 1.6, 1.2);  // the nose
    p.setPen(QPen(Qt::black, canvas.line(1.4, 1.0), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4.6, 15.4), QPointF(8.8, 17.0));
    p.drawLine(QPointF(27.4, 15.4), QPointF(23.2, 17.0));
    openMouth(canvas, 19.5);
    return canvas.finish();
}

QImage drawQuietFace(int size) {
    IconCanvas canvas(size);
    head(canvas);
    QPainter& p = canvas.painter();
    QPainterPath mouth;
    mouth.moveTo(9.5, 20.0);
    // The control point pulls the curve only halfway: its lowest point is at 22.75, not 25.5.
    mouth.quadTo(16, 25.5, 22.5, 20.0);
    p.setPen(QPen(Qt::black, canvas.line(1.2, 1.0), Qt::SolidLine, Qt::RoundCap));
    // drawPath would fill an open curve too, and head() leaves a black brush set.
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
    return canvas.finish();
}

}  // namespace discmenu::artgen
