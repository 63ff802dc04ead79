/*
 * Each drawing function sets up an IconCanvas of the asked size, paints through its QPainter in
 * fixed coordinates of a field about 32 units wide, and returns what finish() yields. Shapes are
 * painted back to front, so the order of the calls decides what stays visible. Where detail would
 * be lost, small() selects a coarser form, and line() supplies the pen widths.
 */
#include <array>
#include <cmath>

#include <QPainterPath>

#include "tools/artgen/Fonts.h"
#include "tools/artgen/IconCanvas.h"
#include "tools/artgen/Icons.h"

namespace discmenu::artgen {

namespace {

// Capitals of a 4 x 7 pixel font, one string per row, for the 32-pixel stop sign.
constexpr std::array<std::array<const char*, 7>, 4> kStopLetters{{
    {".##.", "#..#", "#...", ".##.", "...#", "#..#", ".##."},  // S
    {"####", ".##.", ".##.", ".##.", ".##.", ".##.", ".##."},  // T
    {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."},  // O
    {"###.", "#..#", "#..#", "###.", "#...", "#...", "#..."},  // P
}};

// `radius` reaches to the corners. Starting at 22.5 degrees puts flat sides at the top and bottom;
// these lie at radius * cos(22.5°) from the centre, so for radius 15.2 about 14.04 away, with the
// top edge near y = 1.96.
QPainterPath octagon(double centre, double radius) {
    QPainterPath path;
    for (int i = 0; i < 8; ++i) {
        const double a = (22.5 + 45.0 * i) * 3.14159265358979 / 180;
        const QPointF corner(centre + radius * std::cos(a), centre + radius * std::sin(a));
        if (i == 0) path.moveTo(corner);
        else path.lineTo(corner);
    }
    path.closeSubpath();
    return path;
}

}  // namespace

QImage drawJokeBalloon(int size) {
    IconCanvas canvas(size);
    QPainter& p = canvas.painter();
    QPainterPath balloon;
    balloon.addEllipse(QRectF(2.5, 2.5, 26, 19));
    QPainterPath tail;
    tail.moveTo(9, 18);
    tail.lineTo(5, 29);
    tail.lineTo(16, 20);
    tail.closeSubpath();
    // Uniting the two shapes removes the edges inside the overlap; otherwise the black pen would
    // draw a line between balloon and tail.
    balloon = balloon.united(tail);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x80, 0x80, 0x80));
    // The shadow is the same outline moved right and down. It is painted first, so that the white
    // balloon leaves just its lower right rim in view.
    p.drawPath(balloon.translated(2.5, 2.5));
    p.setPen(QPen(Qt::black, canvas.line(1.2, 1.0)));
    p.setBrush(Qt::white);
    p.drawPath(balloon);
    const QPainterPath mark = fittedTo(textOutline(Typeface::SansHeavy, QStringLiteral("?")),
                                       canvas.small() ? QRectF(10.5, 4.5, 11, 16) : QRectF(11, 5, 10, 14.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x00, 0x00, 0xff));
    p.drawPath(mark);
    return canvas.finish();
}

QImage drawWaveScreen(int size) {
    IconCanvas canvas(size);
    QPainter& p = canvas.painter();
    // The grey frame, lit from the top left.
    p.setPen(QPen(Qt::black, canvas.line(1.0)));
    p.setBrush(QColor(0xc0, 0xc0, 0xc0));
    p.drawRect(QRectF(1.5, 4.5, 29, 23));
    p.setPen(QPen(Qt::white, canvas.line(1.0)));
    p.drawLine(QPointF(2.5, 5.5), QPointF(29.5, 5.5));
    p.drawLine(QPointF(2.5, 5.5), QPointF(2.5, 26.5));
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), canvas.line(1.0)));
    p.drawLine(QPointF(29.5, 6.5), QPointF(29.5, 26.5));
    p.drawLine(QPointF(3.5, 26.5), QPointF(29.5, 26.5));
    // The screen with its grid.
    const QRectF screen(5, 8, 22, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRect(screen);
    // Lines start half a step inside the screen, which keeps them off its border. Step 4 gives
    // verticals at 7, 11, 15, 19 and 23; step 6 gives 8, 14, 20 and 26.
    const double step = canvas.small() ? 6 : 4;
    p.setPen(QPen(QColor(0x00, 0x80, 0x00), canvas.line(0.8)));
    for (double x = screen.left() + step / 2; x < screen.right(); x += step) {
        p.drawLine(QPointF(x, screen.top()), QPointF(x, screen.bottom()));
    }
    for (double y = screen.top() + step / 2; y < screen.bottom(); y += step) {
        p.drawLine(QPointF(screen.left(), y), QPointF(screen.right(), y));
    }
    // The wave, one and a half periods across.
    QPainterPath wave;
    for (int i = 0; i <= 44; ++i) {
        const double x = screen.left() + 0.5 + i * (screen.width() - 1) / 44.0;
        // y grows downwards, so subtracting the sine makes the wave rise first. At i = 44 the
        // angle is 3π, which brings the curve back to the centre line; the swing of 5 keeps it
        // between y = 11 and 21, inside the screen's 8 to 24.
        const double y = screen.center().y() - 5.0 * std::sin(i / 44.0 * 3 * 3.14159265358979);
        if (i == 0) wave.moveTo(x, y);
        else wave.lineTo(x, y);
    }
    p.setPen(QPen(Qt::white, canvas.line(1.4, 1.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without this the path would be filled with the black brush still set from the screen,
    // covering parts of the grid.
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
    // A stand below the frame.
    p.setPen(QPen(Qt::black, canvas.line(1.0)));
    p.setBrush(QColor(0x80, 0x80, 0x80));
    p.drawRect(QRectF(11.5, 27.5, 9, 3));
    return canvas.finish();
}

QImage drawStopSign(int size) {
    IconCanvas canvas(size);
    QPainter& p = canvas.painter();
    p.setPen(QPen(QColor(0x80, 0x00, 0x00), canvas.line(1.2, 1.0)));
    p.setBrush(QColor(0xff, 0x00, 0x00));
    p.drawPath(octagon(16, 15.2));
    p.setPen(QPen(Qt::white, canvas.line(1.0)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(octagon(16, 12.6));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    if (canvas.small()) {
        // No room for letters at 16 pixels: the white bar stands for the word.
        p.drawRect(QRectF(7, 14, 18, 4));
    } else {
        // Each '#' becomes a square of one unit, and smoothing would blur its edges. Letters are 4
        // columns wide with a gap of 1, hence the pitch of 5: S starts at x = 6 and P at 6 + 5 * 3
        // = 21, ending at 25.
        p.setRenderHint(QPainter::Antialiasing, false);
        for (std::size_t letter = 0; letter < kStopLetters.size(); ++letter) {
            for (int row = 0; row < 7; ++row) {
                for (int column = 0; column < 4; ++column) {
                    if (kStopLetters[letter][static_cast<std::size_t>(row)][column] == '#') {
                        p.drawRect(QRectF(6.0 + 5.0 * static_cast<double>(letter) + column, 13 + row, 1, 1));
                    }
                }
            }
        }
    }
    return canvas.finish();
}

}  // namespace discmenu::artgen
