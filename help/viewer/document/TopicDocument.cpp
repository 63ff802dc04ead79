/*
 * Builds a QTextDocument from a topic's blocks, turning twips into pixels at the given zoom.
 * Builder walks the blocks with a cursor and a flag, first, which says that the cursor already
 * stands in an empty block to be filled, so that no new one is inserted. Link targets and placed
 * pictures go into lists in the TopicContent, and the document refers to them by names such as
 * "link:2" and "picture:0". linkIndex and pictureIndex turn such a name back into a list position,
 * so the lists must keep the order in which they were filled.
 */
#include "help/viewer/document/TopicDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

#include "help/viewer/document/TabStops.h"
#include "help/viewer/document/Twips.h"

namespace help::viewer {
namespace {

const QString linkPrefix = QStringLiteral("link:");
const QString picturePrefix = QStringLiteral("picture:");

QColor colour(const Colour& c) { return QColor(c.red, c.green, c.blue); }

QString familyFallback(Font::Family family) {
    switch (family) {
    case Font::Family::Roman: return QStringLiteral("serif");
    case Font::Family::Modern: return QStringLiteral("monospace");
    case Font::Family::Script: return QStringLiteral("cursive");
    default: return QStringLiteral("sans-serif");
    }
}

class Builder {
public:
    // Keeps references to the file, the picture cache and the content, so all three must outlive
    // the builder.
    Builder(const HelpFile& file, PictureCache& pictures, double zoom, TopicContent& content)
        : m_file(file), m_pictures(pictures), m_zoom(zoom), m_content(content) {}

    void blocks(QTextCursor& cursor, const std::vector<Block>& blocks, bool& first) {
        for (const auto& block : blocks) {
            if (const auto* paragraph = std::get_if<Paragraph>(&block)) {
                this->paragraph(cursor, *paragraph, first);
            } else {
                table(cursor, std::get<Table>(block), first);
            }
        }
    }

private:
    double pixels(int twips) const { return twips / twipsPerPixel * m_zoom; }

    QTextCharFormat charFormat(std::uint16_t index) const {
        QTextCharFormat format;
        // An index past the end of the font table gives a default Font instead of reading outside
        // it.
        Font font = index < m_file.fonts.size() ? m_file.fonts[index] : Font{};
        QStringList families;
        if (!font.face.empty()) families << QString::fromStdString(font.face);
        // The generic family comes after the named face, so Qt has something of the same kind to
        // fall back on where the face is not installed.
        families << familyFallback(font.family);
        format.setFontFamilies(families);
        // 20 half points at zoom 1.5 make 15 points. The floor of 1 keeps a zero size or a tiny
        // zoom from giving a size Qt does not accept.
        format.setFontPointSize(std::max(1.0, font.halfPoints / 2.0 * m_zoom));
        format.setFontWeight(font.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(font.italic);
        format.setFontUnderline(font.underline || font.doubleUnderline);
        format.setFontStrikeOut(font.strikeOut);
        if (font.smallCaps) format.setFontCapitalization(QFont::SmallCaps);
        format.setForeground(colour(font.colour));
        if (font.background) format.setBackground(colour(*font.background));
        return format;
    }

    // Jumps are green and underlined, popups green with a dotted
    // underline, as WinHelp draws them.
    void addLink(QTextCharFormat& format, const Link& link) {
        // Call this after charFormat has filled the format, since it replaces the font's own
        // colour and underline.
        format.setAnchor(true);
        // The size before the push is the index the link is about to get: with two links in the
        // list, this one becomes "link:2". Runs with a link get an entry apiece, even where
        // neighbours lead to the same place.
        format.setAnchorHref(linkPrefix + QString::number(m_content.links.size()));
        m_content.links.push_back(link);
        format.setForeground(QColor(0, 128, 0));
        format.setFontUnderline(true);
        format.setUnderlineStyle(link.kind == Link::Kind::Popup ? QTextCharFormat::DotLine : QTextCharFormat::SingleUnderline);
    }

    QTextBlockFormat blockFormat(const ParagraphFormat& paragraph) const {
        QTextBlockFormat format;
        switch (paragraph.align) {
        case ParagraphFormat::Align::Left: format.setAlignment(Qt::AlignLeft); break;
        case ParagraphFormat::Align::Right: format.setAlignment(Qt::AlignRight); break;
        case ParagraphFormat::Align::Centre: format.setAlignment(Qt::AlignHCenter); break;
        case ParagraphFormat::Align::Justify: format.setAlignment(Qt::AlignJustify); break;
        }
        format.setTopMargin(pixels(paragraph.spaceAbove));
        format.setBottomMargin(pixels(paragraph.spaceBelow));
        format.setLeftMargin(pixels(paragraph.leftIndent));
        format.setRightMargin(pixels(paragraph.rightIndent));
        // Qt counts the text indent from the left margin, as the help file does, so a negative
        // value makes a hanging indent: margin 720 and indent -360 start the first line at 360
        // twips.
        format.setTextIndent(pixels(paragraph.firstLineIndent));
        // RTF's line spacing: positive is at least that much, negative exactly.
        if (paragraph.lineSpacing > 0)
            format.setLineHeight(pixels(paragraph.lineSpacing), QTextBlockFormat::MinimumHeight);
        else if (paragraph.lineSpacing < 0)
            format.setLineHeight(pixels(-paragraph.lineSpacing), QTextBlockFormat::FixedHeight);
        // Qt measures a block's stops from where each line starts, and
        // has one list for all its lines: the first line's, where tabs are.
        QList<QTextOption::Tab> tabs;
        for (const auto& stop : tabStopsFrom(paragraph, firstLineStart(paragraph))) {
            auto type = stop.kind == TabStop::Kind::Right    ? QTextOption::RightTab
                        : stop.kind == TabStop::Kind::Centre ? QTextOption::CenterTab
                                                             : QTextOption::LeftTab;
            tabs.append(QTextOption::Tab(pixels(stop.position), type));
        }
        format.setTabPositions(tabs);
        format.setNonBreakableLines(paragraph.noWrap);
        if (paragraph.keepTogether) format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        format.setLayoutDirection(paragraph.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        return format;
    }

    QTextFrameFormat borderFormat(const Borders& borders) const {
        QTextFrameFormat frame;
        frame.setBorder(std::max(1.0, borders.width > 0 ? pixels(borders.width) : (borders.thick ? 2.0 : 1.0)));
        frame.setBorderStyle(borders.doubleLine ? QTextFrameFormat::BorderStyle_Double
                             : borders.dotted   ? QTextFrameFormat::BorderStyle_Dotted
                                                : QTextFrameFormat::BorderStyle_Solid);
        frame.setBorderBrush(Qt::black);
        frame.setPadding(2);
        return frame;
    }

    void startBlock(QTextCursor& cursor, const QTextBlockFormat& format, bool& first) {
        // Reusing the empty block matters at the start of the document or a cell and after a table
        // or frame: inserting one there would leave a blank line above the text.
        if (first) cursor.setBlockFormat(format);
        else cursor.insertBlock(format);
        first = false;
    }

    // Borders on some sides only: a table of one cell whose cell draws the
    // sides asked for (a frame has one border for all four sides; Qt draws
    // a cell's own sides where the table collapses its borders).
    void sideBorders(QTextCursor& cursor, const Paragraph& paragraph, bool& first) {
        const Borders& borders = paragraph.format.borders;
        // A frame format serves here just to carry width, style, brush and padding, so that
        // borders on some sides look like those of a full box.
        const QTextFrameFormat line = borderFormat(borders);
        QTextTableFormat table;
        table.setBorderCollapse(true);
        table.setBorder(0);
        table.setCellSpacing(0);
        table.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        QTextTable* made = cursor.insertTable(1, 1, table);
        QTextTableCellFormat cell;
        cell.setPadding(line.padding());
        cell.setTopBorder(borders.top ? line.border() : 0);
        cell.setLeftBorder(borders.left ? line.border() : 0);
        cell.setBottomBorder(borders.bottom ? line.border() : 0);
        cell.setRightBorder(borders.right ? line.border() : 0);
        cell.setBorderStyle(line.borderStyle());
        cell.setBorderBrush(line.borderBrush());
        made->cellAt(0, 0).setFormat(cell);
        QTextCursor inner = made->cellAt(0, 0).firstCursorPosition();
        bool innerFirst = true;
        inlines(inner, paragraph, innerFirst);
        // The cursor is the caller's own. Unless it moves on to the block after the table, the
        // next paragraph would land inside the bordered cell.
        cursor = made->lastCursorPosition();
        cursor.movePosition(QTextCursor::NextBlock);
        first = true;
    }

    void paragraph(QTextCursor& cursor, const Paragraph& paragraph, bool& first) {
        const Borders& borders = paragraph.format.borders;
        // A paragraph with just top and bottom borders goes to sideBorders. One marked as a box,
        // or with all four sides set, gets the frame below.
        if (borders.any() && !borders.box && !(borders.top && borders.left && borders.bottom && borders.right)) {
            sideBorders(cursor, paragraph, first);
            return;
        }
        // A paragraph boxed on all sides sits in a frame of its own.
        if (borders.any()) {
            QTextFrame* frame = cursor.insertFrame(borderFormat(paragraph.format.borders));
            QTextCursor inner = frame->firstCursorPosition();
            bool innerFirst = true;
            inlines(inner, paragraph, innerFirst);
            // Qt keeps an empty block after a frame: the next paragraph uses it.
            cursor = frame->lastCursorPosition();
            cursor.movePosition(QTextCursor::NextBlock);
            first = true;
            return;
        }
        inlines(cursor, paragraph, first);
    }

    void inlines(QTextCursor& cursor, const Paragraph& paragraph, bool& first) {
        startBlock(cursor, blockFormat(paragraph.format), first);
        // Tabs and line breaks take the font of the text before them but
        // never its link: a link ends where its text does, so its
        // underline does not run on across the gap to the next stop.
        QTextCharFormat between = charFormat(0);
        cursor.setCharFormat(between);
        for (const auto& item : paragraph.inlines) {
            if (const auto* run = std::get_if<TextRun>(&item)) {
                between = charFormat(run->font);
                QTextCharFormat format = between;
                if (run->link) addLink(format, *run->link);
                cursor.insertText(QString::fromStdString(run->text), format);
            } else if (const auto* picture = std::get_if<PictureRef>(&item)) {
                this->picture(cursor, *picture);
            } else if (std::holds_alternative<LineBreak>(item)) {
                // A line separator breaks the line within the same block, so the space above and
                // below the paragraph is not repeated, nor is its first line indent applied again.
                cursor.insertText(QString(QChar::LineSeparator), between);
            } else {
                // Whatever is none of the three kinds above is taken for a tab, so a new kind of
                // inline needs a branch of its own before this one.
                cursor.insertText(QStringLiteral("\t"), between);
            }
        }
    }

    void picture(QTextCursor& cursor, const PictureRef& ref) {
        const PictureImage& image = m_pictures.image(ref);
        // An error does not mean there is nothing to show: a metafile drawn in part is both
        // reported and placed. A null image returns before a number is taken, so names and list
        // positions stay in step.
        if (!image.error.empty()) m_content.pictureErrors.push_back(image.error);
        if (image.image.isNull()) return;
        // Numbered by placing, not by picture: one shown twice gets two names and two entries,
        // though both come from the same cached image.
        QString name = picturePrefix + QString::number(m_content.pictures.size());
        PlacedPicture placed{image.size * m_zoom, {}};
        for (const auto& hotspot : image.hotspots) {
            // Hotspots are scaled just as the picture is, so a left edge at 10 and a width of 20
            // become 15 and 30 at zoom 1.5.
            QRectF area(hotspot.area.topLeft() * m_zoom, hotspot.area.size() * m_zoom);
            placed.hotspots.push_back({area, hotspot.link});
        }
        m_content.pictures.push_back(std::move(placed));
        // Qt looks an image up by the name in its format, so the resource has to be stored under
        // the very same name.
        cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), image.image);
        QTextImageFormat format;
        format.setName(name);
        // Given outright because the image's own logical size knows nothing of the zoom.
        format.setWidth(image.size.width() * m_zoom);
        format.setHeight(image.size.height() * m_zoom);
        // Takes its number from the same list as text links, but skips addLink, whose colour and
        // underline are meant for text.
        if (ref.link) {
            format.setAnchor(true);
            format.setAnchorHref(linkPrefix + QString::number(m_content.links.size()));
            m_content.links.push_back(*ref.link);
        }
        switch (ref.placement) {
        case PictureRef::Placement::Inline: cursor.insertImage(format); break;
        case PictureRef::Placement::Left: cursor.insertImage(format, QTextFrameFormat::FloatLeft); break;
        case PictureRef::Placement::Right: cursor.insertImage(format, QTextFrameFormat::FloatRight); break;
        }
    }

    void table(QTextCursor& cursor, const Table& table, bool& first) {
        int columns = 0;
        // Rows may differ in length, so the longest sets the column count and shorter ones leave
        // their last cells empty.
        for (const auto& row : table.rows) columns = std::max(columns, int(row.size()));
        // Leaves cursor and first untouched, so the next block goes where the empty table would
        // have been.
        if (table.rows.empty() || columns == 0) return;
        QTextTableFormat format;
        format.setCellSpacing(0);
        // Neighbouring cells give half the gap each: 180 twips between columns become 90 on either
        // side.
        format.setCellPadding(pixels(table.gapBetweenColumns) / 2);
        format.setBorder(0);
        format.setLeftMargin(pixels(table.leftEdge));
        if (!table.autoSize && !table.columnWidths.empty()) {
            QList<QTextLength> widths;
            for (int width : table.columnWidths) widths.append(QTextLength(QTextLength::FixedLength, pixels(width)));
            format.setColumnWidthConstraints(widths);
        }
        QTextTable* qtable = cursor.insertTable(int(table.rows.size()), columns, format);
        for (int r = 0; r < int(table.rows.size()); ++r) {
            for (int c = 0; c < int(table.rows[r].size()); ++c) {
                QTextCursor cell = qtable->cellAt(r, c).firstCursorPosition();
                // A new cell already holds an empty block, so its first paragraph fills that one.
                // Going through paragraph lets bordered paragraphs work inside cells too.
                bool cellFirst = true;
                for (const auto& paragraph : table.rows[r][c].paragraphs) this->paragraph(cell, paragraph, cellFirst);
            }
        }
        cursor = qtable->lastCursorPosition();
        // Steps out of the last cell into the block Qt keeps after a table, which is empty and so
        // is filled by what follows.
        cursor.movePosition(QTextCursor::NextBlock);
        first = true;
    }

    const HelpFile& m_file;
    PictureCache& m_pictures;
    double m_zoom;
    TopicContent& m_content;
};

// "link:12" gives 12, while another prefix, a missing number or one too large to hold gives
// nothing. The index is not compared with the list, so the caller must check it against the list's
// size.
std::optional<std::size_t> indexAfter(const QString& text, const QString& prefix) {
    if (!text.startsWith(prefix)) return std::nullopt;
    bool ok = false;
    auto index = text.mid(prefix.size()).toULongLong(&ok);
    if (!ok) return std::nullopt;
    return std::size_t(index);
}

}  // namespace

TopicContent buildTopicDocument(const HelpFile& file, const std::vector<Block>& blocks, PictureCache& pictures,
                                double zoom) {
    TopicContent content;
    content.document = std::make_unique<QTextDocument>();
    content.document->setDocumentMargin(8);
    QTextOption option = content.document->defaultTextOption();
    // The same sum as Builder::pixels, so the default stops keep in scale with the paragraph's
    // own. The zoom is worked into the finished document, so another zoom needs another build.
    option.setTabStopDistance(defaultTabInterval / twipsPerPixel * zoom);
    content.document->setDefaultTextOption(option);
    QTextCursor cursor(content.document.get());
    // A new QTextDocument starts with one empty block, which the topic's first paragraph takes
    // over.
    bool first = true;
    Builder(file, pictures, zoom, content).blocks(cursor, blocks, first);
    return content;
}

std::optional<std::size_t> linkIndex(const QString& href) { return indexAfter(href, linkPrefix); }
std::optional<std::size_t> pictureIndex(const QString& name) { return indexAfter(name, picturePrefix); }

}  // namespace help::viewer
