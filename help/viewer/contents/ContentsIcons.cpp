/*
 * Draws three small icons with QPainter and hands them out by kind. drawn() runs one of the
 * drawing functions for each pixmap size and gathers the results in a single QIcon. The drawing
 * functions think in grid units and rely on drawn() having scaled the painter first.
 * contentsIcon() keeps the finished icons and returns references to them.
 */
#include "help/viewer/contents/ContentsIcons.h"

#include <array>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace help::viewer {
namespace {

// Each icon is drawn on a grid of 16 by 16 units, scaled to the pixmap.
constexpr std::array iconSizes{16, 20, 24, 32, 48, 64};

const QColor outline(40, 40, 40);
const QColor paper(255, 255, 250);
const QColor cover(30, 70, 150);
const QColor spine(15, 40, 100);
const QColor printed(150, 150, 150);

void drawClosedBook(QPainter& painter) {
    painter.setPen(QPen(outline, 0.8));
    // The pages, seen along the bottom edge and the right.
    painter.setBrush(paper);
    painter.drawRect(QRectF(4.0, 2.5, 9.5, 12.0));
    painter.setBrush(cover);
    painter.drawRect(QRectF(3.0, 1.5, 9.5, 11.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(spine);
    painter.drawRect(QRectF(3.4, 1.9, 1.8, 10.7));
    painter.setBrush(QColor(220, 190, 80));
    painter.drawRect(QRectF(6.5, 4.0, 4.5, 1.2));  // a label on the cover
}

void drawOpenBook(QPainter& painter) {
    painter.setPen(QPen(outline, 0.8));
    painter.setBrush(cover);
    painter.drawPolygon(QPolygonF({{0.8, 4.5}, {8.0, 6.0}, {15.2, 4.5}, {15.2, 13.5}, {8.0, 15.0}, {0.8, 13.5}}));
    painter.setBrush(paper);
    // The two pages are mirror images about the spine at x = 8: side -1 puts the outer edge at 8 -
    // 6.5 = 1.5, side 1 at 14.5.
    for (double side : {-1.0, 1.0}) {
        QPainterPath page;
        page.moveTo(8.0, 5.0);
        page.cubicTo(8.0 + side * 2.5, 2.8, 8.0 + side * 5.0, 2.8, 8.0 + side * 6.5, 3.4);
        page.lineTo(8.0 + side * 6.5, 12.4);
        page.cubicTo(8.0 + side * 5.0, 11.8, 8.0 + side * 2.5, 11.8, 8.0, 14.0);
        page.closeSubpath();
        painter.drawPath(page);
        painter.setPen(QPen(printed, 0.6));
        for (double y : {6.0, 8.0, 10.0}) painter.drawLine(QPointF(8.0 + side * 1.5, y), QPointF(8.0 + side * 5.5, y - 0.6));
        // The outline pen comes back for the next page, whose border would otherwise take the thin
        // grey of the printed lines.
        painter.setPen(QPen(outline, 0.8));
    }
}

void drawPage(QPainter& painter) {
    painter.setPen(QPen(outline, 0.8));
    painter.setBrush(paper);
    painter.drawPolygon(QPolygonF({{3.0, 1.0}, {10.0, 1.0}, {13.0, 4.0}, {13.0, 15.0}, {3.0, 15.0}}));
    painter.drawPolyline(QPolygonF({QPointF(10.0, 1.0), QPointF(10.0, 4.0), QPointF(13.0, 4.0)}));
    painter.setPen(QPen(printed, 0.8));
    for (double y : {6.5, 8.5, 10.5, 12.5}) painter.drawLine(QPointF(5.0, y), QPointF(11.0, y));
}

QIcon drawn(void (*draw)(QPainter&)) {
    QIcon icon;
    for (int size : iconSizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // At size 24 a grid unit is 24 / 16 = 1.5 pixels, and pen widths grow with it.
        painter.scale(size / 16.0, size / 16.0);
        draw(painter);
        // The painter lets go of the pixmap before the icon takes it, as a pixmap should not be
        // copied while it is being painted.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

// Made once, on first use, and kept to the end of the process: pixmaps
// must not outlive the application in destructors of statics.
const QIcon& contentsIcon(ContentsIcon kind) {
    // The first call draws the three icons together, whichever kind it asks for.
    static const QIcon* closedBook = new QIcon(drawn(drawClosedBook));
    static const QIcon* openBook = new QIcon(drawn(drawOpenBook));
    static const QIcon* page = new QIcon(drawn(drawPage));
    switch (kind) {
    case ContentsIcon::ClosedBook: return *closedBook;
    case ContentsIcon::OpenBook: return *openBook;
    case ContentsIcon::Page: break;
    }
    return *page;
}

}  // namespace help::viewer
