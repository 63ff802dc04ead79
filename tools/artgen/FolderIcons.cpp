/*
 * Draws the folder icons: a shaded back with a tab, and over it a front panel filled by a texture
 * brush. The texture is a 32 by 32 image, painted either by a function passed to panelPicture() or
 * as speckles, and folder() takes it as a brush. Such a brush starts at the painter's origin and
 * follows its scaling, so picture coordinates match the 32-unit grid at any icon size.
 */
#include <array>
#include <cmath>

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "tools/artgen/IconCanvas.h"
#include "tools/artgen/Icons.h"
#include "tools/artgen/Noise.h"
#include "tools/artgen/Textures.h"

namespace discmenu::artgen {

namespace {

const QColor kLavender(0xd8, 0xcc, 0xf0);
const QColor kLavenderShade(0xa8, 0x98, 0xd0);
const QColor kFolderEdge(0x48, 0x38, 0x70);

// The folder's front panel, leaning back a little at its top.
QPainterPath frontPanel() {
    // The outline spans y 10.5 to 28.5; the pictures paint their backgrounds from 10 downwards so
    // that it is covered.
    QPainterPath front;
    front.moveTo(4.5, 10.5);
    front.lineTo(30.5, 10.5);
    front.lineTo(28.5, 28.5);
    front.lineTo(1.5, 28.5);
    front.closeSubpath();
    return front;
}

// The back of the folder with its tab, then the front panel filled with
// `front`, both with a dark edge.
void folder(IconCanvas& canvas, const QBrush& front) {
    QPainter& p = canvas.painter();
    QPainterPath back;
    back.moveTo(1.5, 6.5);
    back.lineTo(3.0, 4.0);
    back.lineTo(11.0, 4.0);
    back.lineTo(12.5, 6.5);
    back.lineTo(27.5, 6.5);
    back.lineTo(27.5, 28.5);
    back.lineTo(1.5, 28.5);
    back.closeSubpath();
    QLinearGradient backShade(QPointF(0, 4), QPointF(0, 28));
    backShade.setColorAt(0, kLavender);
    backShade.setColorAt(1, kLavenderShade);
    p.setPen(QPen(kFolderEdge, 1.0));
    p.setBrush(backShade);
    p.drawPath(back);
    p.setBrush(front);
    p.drawPath(frontPanel());
}

// A picture for the front panel, drawn by `paint` in panel coordinates.
template <typename Paint>
QBrush panelPicture(Paint paint) {
    QImage picture(32, 32, QImage::Format_ARGB32_Premultiplied);
    picture.fill(kLavender);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    p.end();
    return QBrush(picture);
}

void eyePicture(QPainter& p) {
    // Skin, lit from above.
    QLinearGradient skin(QPointF(0, 10), QPointF(0, 29));
    skin.setColorAt(0, QColor(0xe8, 0xb8, 0x98));
    skin.setColorAt(1, QColor(0xb0, 0x70, 0x58));
    p.fillRect(QRectF(0, 10, 32, 19), skin);
    // The eye, an almond between two lids.
    QPainterPath almond;
    almond.moveTo(4, 19.5);
    almond.cubicTo(9, 12.5, 23, 12.5, 28, 19.5);
    almond.cubicTo(23, 25.5, 9, 25.5, 4, 19.5);
    QRadialGradient white(QPointF(16, 19), 12);
    white.setColorAt(0, QColor(0xfa, 0xf6, 0xf0));
    white.setColorAt(1, QColor(0xc8, 0xa8, 0xa0));
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    p.drawPath(almond);
    p.save();
    // The iris spans y 13.8 to 24.2, a little more than the almond's 14.25 to 24, and the lid's
    // shadow is a full-width strip; the clip trims both until restore().
    p.setClipPath(almond);
    QRadialGradient iris(QPointF(16, 19), 5.2);
    iris.setColorAt(0, QColor(0x90, 0xc8, 0xff));
    iris.setColorAt(0.6, QColor(0x30, 0x70, 0xd0));
    iris.setColorAt(1, QColor(0x10, 0x28, 0x70));
    p.setBrush(iris);
    p.drawEllipse(QPointF(16, 19), 5.2, 5.2);
    // Fibres of the iris.
    p.setPen(QPen(QColor(0x18, 0x40, 0x98, 150), 0.4));
    // Steps of pi/8, 22.5 degrees, make a full circle; each line runs from just outside the
    // pupil's radius of 2.1 to just inside the iris's 5.2.
    for (int i = 0; i < 16; ++i) {
        const double a = i * 3.14159265358979 / 8;
        p.drawLine(QPointF(16 + 2.2 * std::cos(a), 19 + 2.2 * std::sin(a)),
                   QPointF(16 + 5.0 * std::cos(a), 19 + 5.0 * std::sin(a)));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(16, 19), 2.1, 2.1);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(17.6, 17.4), 1.0, 1.0);
    // The upper lid's shadow on the eyeball.
    QLinearGradient lid(QPointF(0, 14), QPointF(0, 18));
    lid.setColorAt(0, QColor(0x40, 0x20, 0x18, 160));
    lid.setColorAt(1, QColor(0x40, 0x20, 0x18, 0));
    p.fillRect(QRectF(0, 13, 32, 5), lid);
    p.restore();
    // Lashes along the upper lid.
    p.setPen(QPen(QColor(0x30, 0x18, 0x10), 0.8, Qt::SolidLine, Qt::RoundCap));
    // restore() brought back the eyeball's brush, which would fill this open curve and cover part
    // of the iris.
    p.setBrush(Qt::NoBrush);
    QPainterPath upper;
    upper.moveTo(4, 19.5);
    upper.cubicTo(9, 12.5, 23, 12.5, 28, 19.5);
    p.drawPath(upper);
    // The corners at 0 and 1 get no lash. The tips fan out: i = 1 leans 1.35 to the left, i = 4
    // stands upright, i = 7 leans 1.35 to the right.
    for (int i = 1; i < 8; ++i) {
        const QPointF root = upper.pointAtPercent(i / 8.0);
        p.drawLine(root, root + QPointF((i - 4) * 0.45, -2.0));
    }
}

void speakerPicture(QPainter& p) {
    // A light checkerboard of two lavenders.
    for (int y = 10; y < 29; y += 3) {
        for (int x = 0; x < 32; x += 3) {
            // Both loops step by 3, so the quotient grows by one a square: at y 10, x 0 gives 3
            // and stays plain, x 3 gives 4 and is filled.
            if (((x + y) / 3) % 2 == 0) p.fillRect(QRectF(x, y, 3, 3), QColor(0xc8, 0xba, 0xe8));
        }
    }
    p.setPen(QPen(QColor(0x20, 0x18, 0x30), 0.9));
    QLinearGradient body(QPointF(0, 13), QPointF(0, 27));
    body.setColorAt(0, QColor(0x70, 0x70, 0x80));
    body.setColorAt(1, QColor(0x28, 0x28, 0x38));
    p.setBrush(body);
    p.drawRect(QRectF(6, 16.5, 4, 6));
    QPainterPath cone;
    cone.moveTo(10, 16.5);
    cone.lineTo(15, 12.5);
    cone.lineTo(15, 26.5);
    cone.lineTo(10, 22.5);
    cone.closeSubpath();
    p.drawPath(cone);
    // Sound waves, growing away from the cone.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x30, 0x18, 0x70), 1.3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const double r = 3.5 + 3.2 * i;
        // Qt counts arc angles in sixteenths of a degree from three o'clock: these run from 50
        // degrees below to 50 above, around (15, 19.5), with radii 3.5, 6.7 and 9.9.
        p.drawArc(QRectF(15 - r, 19.5 - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
    }
}

}  // namespace

QImage drawEyeFolder(int size) {
    IconCanvas canvas(size);
    folder(canvas, panelPicture(eyePicture));
    return canvas.finish();
}

QImage drawSpeakerFolder(int size) {
    IconCanvas canvas(size);
    folder(canvas, panelPicture(speakerPicture));
    return canvas.finish();
}

QImage drawSpeckledFolder(int size) {
    const std::array colours{QColor(0x60, 0x30, 0x90), QColor(0x30, 0x50, 0xd0),
                             QColor(0xf0, 0x70, 0xc0), QColor(0xf8, 0xe0, 0x40),
                             QColor(0x90, 0x50, 0xd0)};
    IconCanvas canvas(size);
    // At 32 by 32 the texture spans the whole grid, so it does not repeat within the panel.
    folder(canvas, QBrush(speckleTexture(QSize(32, 32), colours, 5)));
    return canvas.finish();
}

}  // namespace discmenu::artgen
