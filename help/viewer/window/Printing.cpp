/*
 * Each topic is decoded into a document of its own, given a heading, and cut into sheets by the
 * document's own pagination. The sheets are then drawn one by one through a single painter that
 * spans the whole job. Layout happens in logical pixels and the painter scales it to the printer's
 * resolution, so text breaks by the page's physical size and not by its device pixels.
 */
#include "help/viewer/window/Printing.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextCursor>

#include "help/viewer/document/TopicDocument.h"

namespace help::viewer {
namespace {

// Topic documents are laid out in logical pixels of 96 to the inch.
constexpr double documentDpi = 96.0;

TopicContent printable(const HelpFile& file, const Topic& topic, PictureCache& pictures) {
    // What of a damaged topic decodes is printed; the window names the damage.
    const DecodedTopic decoded = file.decodeTopic(topic.number);
    std::vector<Block> blocks = decoded.nonScrolling;
    blocks.insert(blocks.end(), decoded.body.begin(), decoded.body.end());
    auto content = buildTopicDocument(file, blocks, pictures, 1.0);
    if (!topic.title.empty()) {
        QTextCursor cursor(content.document.get());
        // The empty block inserted at the start pushes the topic's first paragraph down with its
        // own format intact; the cursor then goes back into the new block, which alone gets the
        // heading's margin and text.
        cursor.movePosition(QTextCursor::Start);
        cursor.insertBlock();
        cursor.movePosition(QTextCursor::Start);
        QTextCharFormat heading;
        heading.setFontWeight(QFont::Bold);
        heading.setFontPointSize(14);
        QTextBlockFormat spaced;
        spaced.setBottomMargin(8);
        cursor.setBlockFormat(spaced);
        cursor.insertText(QString::fromStdString(topic.title), heading);
    }
    return content;
}

}  // namespace

std::string printTopics(const HelpFile& file, const std::vector<std::uint32_t>& topics, PictureCache& pictures,
                        QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        // Names the output file if there is one, else the printer, else a general phrase, so the
        // message never starts with nothing.
        std::string where = printer.outputFileName().isEmpty() ? printer.printerName().toStdString()
                                                               : printer.outputFileName().toStdString();
        return (where.empty() ? std::string("the printer") : where) + ": it cannot be printed to";
    }
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    // At 1200 dots to the inch the scale is 12.5, so a page 9600 device pixels wide is laid out
    // 768 logical pixels wide.
    const double scale = printer.resolution() / documentDpi;
    const QSizeF pageSize(page.width() / scale, page.height() / scale);
    bool firstPage = true;
    for (auto number : topics) {
        // A number past the end is skipped without an error and takes no page.
        if (number >= file.topics.size()) continue;
        auto content = printable(file, file.topics[number], pictures);
        QTextDocument& document = *content.document;
        document.setPageSize(pageSize);
        for (int sheet = 0; sheet < document.pageCount(); ++sheet) {
            // begin() has already opened the first page, so a new one is asked for just before
            // each later sheet, which leaves no blank page at either end.
            if (!firstPage && !printer.newPage()) return printer.outputFileName().toStdString() + ": the next page cannot be started";
            firstPage = false;
            painter.save();
            painter.scale(scale, scale);
            // With pages 1000 high, sheet 2 moves the document up by 2000 and clips to 2000
            // through 3000. The restore below undoes scale, shift and clip, which would otherwise
            // add up from sheet to sheet.
            painter.translate(0, -sheet * pageSize.height());
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = QRectF(QPointF(0, sheet * pageSize.height()), pageSize);
            painter.setClipRect(context.clip);
            document.documentLayout()->draw(&painter, context);
            painter.restore();
        }
    }
    // Output may still fail as the job is completed, so success is reported only after this.
    if (!painter.end()) return printer.outputFileName().toStdString() + ": the pages could not be finished";
    return {};
}

}  // namespace help::viewer
