/*
 * Changes a finished QTextDocument in place, adding a clickable paper clip above the text or
 * stripping the file's colours. The clip is drawn in code and stored in the document as a
 * resource, and its image carries an anchor whose href isAnnotationAnchor() compares. The colour
 * pass skips anchors, so the clip and the links keep their formats whichever function runs first.
 */
#include "help/viewer/document/TopicMarks.h"

#include <vector>

#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QUrl>

namespace help::viewer {
namespace {

const QString annotationHref = QStringLiteral("annotation:");
const QString clipImage = QStringLiteral("mark:paper-clip");
constexpr int clipWidth = 12, clipHeight = 20;  // logical pixels

// A paper clip drawn as a wire of two nested loops, at twice the size for
// sharp screens.
QImage paperClip() {
    QImage image(clipWidth * 2, clipHeight * 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // With a ratio of 2 the painter works in logical pixels, so the path below is drawn in a 12 by
    // 20 space though the bitmap is 24 by 40.
    image.setDevicePixelRatio(2);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 110), 1.6, Qt::SolidLine, Qt::RoundCap));
    QPainterPath wire;
    wire.moveTo(8, 6);
    wire.lineTo(8, 15);
    wire.arcTo(4, 13, 4, 4, 0, -180);
    wire.lineTo(4, 4);
    wire.arcTo(2, 1, 8, 6, 180, -180);
    wire.lineTo(10, 16);
    wire.arcTo(2, 13, 8, 6, 0, -180);
    wire.lineTo(2, 6);
    painter.drawPath(wire);
    return image;
}

}  // namespace

void addAnnotationMark(QTextDocument& document) {
    document.addResource(QTextDocument::ImageResource, QUrl(clipImage), paperClip());
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::Start);
    QTextBlockFormat block = cursor.blockFormat();
    // Splitting at the very start leaves an empty first block with the old first block's format
    // and pushes the text into the second, so the clip gets a line of its own.
    cursor.insertBlock(block);
    cursor.movePosition(QTextCursor::Start);
    QTextImageFormat image;
    image.setName(clipImage);
    image.setWidth(clipWidth);
    image.setHeight(clipHeight);
    image.setAnchor(true);
    image.setAnchorHref(annotationHref);
    image.setToolTip(QObject::tr("Annotation"));
    cursor.insertImage(image);
}

bool isAnnotationAnchor(const QString& href) { return href == annotationHref; }

void useSystemColours(QTextDocument& document) {
    // The runs are gathered first: changing a format merges fragments
    // under the iterator.
    struct Run {
        int position, length;
        QTextCharFormat format;
    };
    std::vector<Run> runs;
    for (auto block = document.begin(); block.isValid(); block = block.next()) {
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            auto fragment = piece.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (format.isAnchor()) continue;
            format.clearForeground();
            format.clearBackground();
            runs.push_back({fragment.position(), fragment.length(), format});
        }
    }
    QTextCursor cursor(&document);
    for (const auto& run : runs) {
        cursor.setPosition(run.position);
        cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        // setCharFormat replaces the whole format, where merging would leave the cleared colours
        // in place. The stored positions stay valid because no text changes.
        cursor.setCharFormat(run.format);
    }
}

}  // namespace help::viewer
