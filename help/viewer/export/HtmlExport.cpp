/*
 * Writes a help file out as a folder of linked HTML pages: index.html with the contents, then a
 * page for each topic. A single PageWriter serves the whole export, so pictures shared by topics
 * are written once and embedded ones get names that never clash. While it turns a topic's blocks
 * into HTML it also notes which popups their links open, and popupSections then appends those
 * popups and clears the list. The blocks of a page must therefore be rendered before popupSections
 * is called, and popupSections before the next page is begun. Failing to create the folder or
 * write a file throws and ends the export, while damaged topics and undecodable pictures do not.
 */
#include "help/viewer/export/HtmlExport.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "help/viewer/document/PictureImage.h"
#include "help/viewer/document/TabStops.h"
#include "help/viewer/document/Twips.h"
#include "help/viewer/export/HtmlTabs.h"
#include "help/viewer/navigation/TopicLookup.h"

namespace help::viewer {
namespace {

// Works for element text and for double-quoted attribute values. It must be applied just once to a
// text, since a second pass would turn "&lt;" into "&amp;lt;".
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Links and files both take their names from here, so a link matches its page as long as both use
// the topic's number.
std::string pageName(std::uint32_t topic) { return "topic-" + std::to_string(topic) + ".html"; }

// The fraction is cut off toward zero: 100 twips are 6.67 pixels and give "6px", and -100 give
// "-6px".
std::string px(int twips) { return std::to_string(int(twips / twipsPerPixel)) + "px"; }

std::string cssColour(const Colour& c) {
    // Room for "#", six hex digits and the closing null, which is enough while a channel stays
    // within 0 to 255.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
    return text;
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a disk that fills up at the last moment is still seen by the
    // check below. errno may be unset after a stream failure, and EIO then stands in for it.
    out.close();
    if (!out) throw std::runtime_error(path.string() + ": " + std::strerror(errno ? errno : EIO));
}

class PageWriter {
public:
    PageWriter(const HelpFile& file, const std::filesystem::path& folder) : m_file(file), m_folder(folder) {}

    std::string blocks(const std::vector<Block>& blocks, std::uint32_t topic) {
        std::string html;
        for (const auto& block : blocks) {
            if (const auto* paragraph = std::get_if<Paragraph>(&block)) html += this->paragraph(*paragraph, topic);
            else html += table(std::get<Table>(block), topic);
        }
        return html;
    }

private:
    // Space above and below is padding, not margin: margins of paragraphs
    // one after the other would collapse into the larger, where the old
    // viewer adds them up. The paragraph's own font size (its first run's)
    // gives its lines, an empty one's too, their height.
    std::string paragraphStyle(const Paragraph& paragraph) const {
        // Indexed by the numeric value of format.align, so the entries must stay in the order of
        // that enumeration, and a new alignment needs an entry here.
        static constexpr const char* aligns[] = {"left", "right", "center", "justify"};
        const ParagraphFormat& format = paragraph.format;
        std::string style = "margin:0 " + px(format.rightIndent) + " 0 " + px(format.leftIndent) +
                            ";padding:" + px(format.spaceAbove) + " 0 " + px(format.spaceBelow) +
                            ";text-align:" + aligns[static_cast<int>(format.align)] + ";";
        style += "font-size:" + points(firstFont(paragraph)) + ";";
        if (format.firstLineIndent) style += "text-indent:" + px(format.firstLineIndent) + ";";
        // Both values keep runs of spaces as the file has them; they differ in whether long lines
        // wrap.
        if (format.noWrap) style += "white-space:pre;";
        else style += "white-space:pre-wrap;";
        if (format.borders.any()) {
            // A double line wins over a dotted one when both are set. The text ends in a
            // semicolon, so it can be appended for several sides in turn.
            std::string line = std::string(format.borders.doubleLine ? "double" : format.borders.dotted ? "dotted" : "solid") +
                               (format.borders.thick ? " 2px" : " 1px") + " black;";
            const auto& b = format.borders;
            if (b.box || b.top) style += "border-top:" + line;
            if (b.box || b.bottom) style += "border-bottom:" + line;
            if (b.box || b.left) style += "border-left:" + line;
            if (b.box || b.right) style += "border-right:" + line;
        }
        return style;
    }

    // An index past the font table gives a default Font rather than an error, which also covers
    // firstFont asking for font 0 in a file without fonts.
    Font font(std::uint16_t index) const { return index < m_file.fonts.size() ? m_file.fonts[index] : Font{}; }

    static std::string points(const Font& font) { return std::to_string(font.halfPoints / 2.0).substr(0, 4) + "pt"; }

    Font firstFont(const Paragraph& paragraph) const {
        for (const auto& item : paragraph.inlines)
            if (const auto* run = std::get_if<TextRun>(&item)) return font(run->font);
        return font(0);
    }

    std::string runStyle(std::uint16_t index) const {
        Font font = this->font(index);
        std::string style;
        if (!font.face.empty()) style += "font-family:'" + escaped(font.face) + "';";
        style += "font-size:" + points(font) + ";";
        if (font.bold) style += "font-weight:bold;";
        if (font.italic) style += "font-style:italic;";
        // Only one decoration is written: strike-out wins over underlining, and a double underline
        // comes out as a single one.
        if (font.underline || font.doubleUnderline || font.strikeOut)
            style += std::string("text-decoration:") + (font.strikeOut ? "line-through" : "underline") + ";";
        if (font.smallCaps) style += "font-variant:small-caps;";
        // The default colour is left out so that the run inherits, which lets a link's text take
        // the green that the page's style gives to anchors.
        if (font.colour != Colour{}) style += "color:" + cssColour(font.colour) + ";";
        if (font.background) style += "background:" + cssColour(*font.background) + ";";
        return style;
    }

    // A popup opens its topic's section at the end of this page (see
    // popupSections); a jump leads to the topic's page.
    std::string wrapInLink(const std::optional<Link>& link, std::string inner) {
        // Macro links, and below them links whose target is not found, leave the content as plain
        // text. For a popup the call also records the topic in m_popups, so the result belongs on
        // the page being written.
        if (!link || link->kind == Link::Kind::Macro) return inner;
        auto target = linkTarget(m_file, *link);
        if (!target) return inner;
        if (link->kind == Link::Kind::Popup)
            return "<a href=\"#" + m_popups.use(*target) + "\" class=\"popup\">" + inner + "</a>";
        return "<a href=\"" + pageName(*target) + "\">" + inner + "</a>";
    }

    // A picture of |bmN is decoded and written once, however many topics show it.
    std::string picture(const PictureRef& ref, std::uint32_t topic) {
        std::string image;
        if (ref.bitmap) {
            // The cache holds the bare tag, without float or link, because those differ from one
            // reference to the next. A placeholder for a missing or undecodable picture is cached
            // too, so the decoding is not tried again.
            auto written = m_bitmapTags.find(*ref.bitmap);
            if (written == m_bitmapTags.end()) {
                auto bytes = m_file.bitmaps.find(*ref.bitmap);
                std::string tag = bytes == m_file.bitmaps.end()
                                      ? missing("the file holds no picture |bm" + std::to_string(*ref.bitmap))
                                      : writePicture(bytes->second, "bm" + std::to_string(*ref.bitmap) + ".png");
                written = m_bitmapTags.emplace(*ref.bitmap, tag).first;
            }
            image = written->second;
        } else {
            // The counter makes the name unique even when a topic is rendered again as a popup on
            // another page; its embedded pictures are then written again under new names.
            image = writePicture(ref.embedded, "topic-" + std::to_string(topic) + "-picture-" + std::to_string(m_embedded++) + ".png");
        }
        // Position 4 is just behind "<img", so the style goes in ahead of the src attribute. A
        // placeholder is a span and fails the prefix test, so it stays inline.
        if (ref.placement != PictureRef::Placement::Inline && image.rfind("<img ", 0) == 0)
            image.insert(4, ref.placement == PictureRef::Placement::Left ? " style=\"float:left\"" : " style=\"float:right\"");
        return wrapInLink(ref.link, image);
    }

    static std::string missing(const std::string& why) {
        return "<span class=\"missing-picture\">[" + escaped(why) + "]</span>";
    }

    std::string writePicture(std::span<const std::uint8_t> bytes, const std::string& name) {
        auto image = decodePicture(bytes, 1.0);
        // A picture that cannot be decoded leaves its reason in the page and the export goes on,
        // whereas a file that cannot be saved stops it.
        if (image.image.isNull()) return missing(image.error);
        auto path = m_folder / name;
        if (!image.image.save(QString::fromStdString(path.string()), "PNG"))
            throw std::runtime_error(path.string() + ": cannot write the picture");
        return "<img src=\"" + name + "\" width=\"" + std::to_string(int(image.size.width())) + "\" height=\"" +
               std::to_string(int(image.size.height())) + "\" alt=\"\">";
    }

    // The paragraph's lines (apart at its line breaks), each of pieces
    // apart at its tabs, laid out on its tab stops (HtmlTabs.h). An empty
    // last line, an empty paragraph's one line among them, gets a line
    // break to keep its height, as in the old viewer.
    std::string paragraph(const Paragraph& paragraph, std::uint32_t topic) {
        // Starts with one line holding one empty piece, so back() is valid from the first item on.
        // For example a run "a", a tab, a run "b" and a line break give two lines, the first with
        // two pieces and the second with one empty piece.
        std::vector<std::vector<std::string>> lines(1, std::vector<std::string>(1));
        for (const auto& item : paragraph.inlines) {
            if (const auto* run = std::get_if<TextRun>(&item)) {
                // An empty run must add no span, or its piece would no longer count as empty in
                // the check for the closing line break.
                if (run->text.empty()) continue;
                lines.back().back() +=
                    wrapInLink(run->link, "<span style=\"" + runStyle(run->font) + "\">" + escaped(run->text) + "</span>");
            } else if (const auto* ref = std::get_if<PictureRef>(&item)) {
                lines.back().back() += picture(*ref, topic);
            } else if (std::holds_alternative<LineBreak>(item)) {
                lines.emplace_back(1);
            } else {
                lines.back().emplace_back();
            }
        }
        std::string html = "<p style=\"" + paragraphStyle(paragraph) + "\">";
        for (std::size_t line = 0; line < lines.size(); ++line) {
            if (line > 0) html += "<br>";
            // The first-line indent moves only the first line, so the distance to the tab stops is
            // measured from a different start on later lines.
            int start = line == 0 ? firstLineStart(paragraph.format) : laterLineStart(paragraph.format);
            html += tabbedLine(lines[line], tabStopsFrom(paragraph.format, start));
        }
        // A browser gives no height to a line after the last <br>, so a second one is needed to
        // show it. A last line with a tab has two or more pieces and is left alone.
        if (lines.back().size() == 1 && lines.back().front().empty()) html += "<br>";
        return html + "</p>\n";
    }

    std::string table(const Table& table, std::uint32_t topic) {
        std::string html = "<table style=\"border-collapse:collapse;margin-left:" + px(table.leftEdge) + "\">\n";
        for (const auto& row : table.rows) {
            html += "<tr>";
            for (std::size_t c = 0; c < row.size(); ++c) {
                // Half the gap goes on either side of a cell, so neighbouring texts stand a full
                // gap apart: 120 twips give 4 pixels on each side and 8 between columns.
                html += "<td style=\"vertical-align:top;padding:0 " + px(table.gapBetweenColumns / 2);
                // Auto-sized tables, and columns beyond the stored widths, get no width and are
                // left to the browser.
                if (!table.autoSize && c < table.columnWidths.size()) html += ";width:" + px(table.columnWidths[c]);
                html += "\">";
                for (const auto& paragraph : row[c].paragraphs) html += this->paragraph(paragraph, topic);
                html += "</td>";
            }
            html += "</tr>\n";
        }
        return html + "</table>\n";
    }

public:
    // The popups the page's links open, each a section hidden until its
    // link makes it the page's target (CSS :target), so they open without
    // a script. A popup's own popups are sections of the page too. The
    // section lies over the page, and a click beside its box (a link to
    // "#close", which names nothing) closes it, as does Back.
    std::string popupSections() {
        std::string html;
        // Rendering a popup can append further topics to the order, so the loop uses an index and
        // reads the size afresh each time; iterators could be invalidated. It ends even when
        // popups open one another, because a topic enters the list once.
        for (std::size_t next = 0; next < m_popups.order.size(); ++next) {
            // The number from the link serves as an index into the topics, so it must be within
            // that list.
            const Topic& topic = m_file.topics[m_popups.order[next]];
            const DecodedTopic decoded = m_file.decodeTopic(topic.number);
            std::string content = blocks(decoded.nonScrolling, topic.number) + blocks(decoded.body, topic.number);
            html += "<div class=\"popup-topic\" id=\"" + PopupsUsed::id(topic.number) + "\">"
                    "<a class=\"popup-close\" href=\"#close\" aria-label=\"Close\"></a>\n"
                    "<div class=\"popup-box\" role=\"dialog\" aria-label=\"" + escaped(topic.title) + "\">\n" +
                    content + "</div></div>\n";
        }
        // Sections exist only on the page that holds them, so the next page has to collect its own
        // from an empty list.
        m_popups = {};
        return html;
    }

private:
    struct PopupsUsed {
        std::vector<std::uint32_t> order;  // topics, in the order their links come
        std::set<std::uint32_t> known;
        static std::string id(std::uint32_t topic) { return "popup-" + std::to_string(topic); }
        // Returns the id for every link but queues the topic only on first use, so ten links to
        // one popup share one section.
        std::string use(std::uint32_t topic) {
            if (known.insert(topic).second) order.push_back(topic);
            return id(topic);
        }
    };

    // Held by reference, so the file must outlive the writer.
    const HelpFile& m_file;
    std::filesystem::path m_folder;
    // Runs on over the whole export and is never reset between pages.
    int m_embedded = 0;
    std::map<int, std::string> m_bitmapTags;  // the <img> of |bmN, by N
    PopupsUsed m_popups;                      // on the page being written
};

// The title is escaped here, but the body goes in as it is and must already be HTML. In the
// styles, .popup-box is positioned so that it lies above the close link that comes before it and
// fills the window; without that, clicks inside the box would land on the link.
std::string page(const std::string& title, const std::string& body) {
    const std::string tabSize = cssPixels(defaultTabInterval);
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + escaped(title) +
           "</title>\n<style>a{color:#008000}a.popup{text-decoration:underline dotted}"
           ".non-scrolling{border-bottom:1px solid #808080}"
           "p{tab-size:" + tabSize + ";-moz-tab-size:" + tabSize + "}"
           ".popup-topic{display:none}"
           ".popup-topic:target{display:block;position:fixed;top:0;right:0;bottom:0;left:0;z-index:1}"
           ".popup-close{position:absolute;top:0;right:0;bottom:0;left:0}"
           ".popup-box{position:relative;width:fit-content;max-width:420px;max-height:80vh;overflow:auto;"
           "margin:10vh auto 0;padding:2px 6px;background:#fff;border:1px solid #000;box-shadow:3px 3px 6px rgba(0,0,0,.4)}"
           "</style></head>\n<body>\n" + body + "</body></html>\n";
}

std::string navigation(const Topic& topic) {
    std::string html = "<p class=\"navigation\"><a href=\"index.html\">Contents</a>";
    if (topic.browsePrevious) html += " | <a href=\"" + pageName(*topic.browsePrevious) + "\">&lt;&lt;</a>";
    if (topic.browseNext) html += " | <a href=\"" + pageName(*topic.browseNext) + "\">&gt;&gt;</a>";
    return html + "</p>\n";
}

std::string contentsList(const HelpFile& file, const std::optional<ContentsFile>& contents) {
    std::ostringstream html;
    if (!contents || contents->entries.empty()) {
        html << "<ul>\n";
        // Every topic with a title, as the viewer's Contents tab lists them.
        for (const auto& topic : file.topics)
            if (!topic.title.empty())
                html << "<li><a href=\"" << pageName(topic.number) << "\">" << escaped(topic.title) << "</a></li>\n";
        html << "</ul>\n";
        return html.str();
    }
    // The number of lists now open. Entries at levels 1, 2, 1 open one list, open a second inside
    // it, then close that one; the loop after the entries closes what is left.
    int depth = 0;
    for (const auto& entry : contents->entries) {
        for (; depth < entry.level; ++depth) html << "<ul>\n";
        for (; depth > entry.level; --depth) html << "</ul>\n";
        // Headings, entries that name a file, and contexts that lead to no topic are shown as
        // plain titles without a link.
        auto topic = entry.file.empty() && !entry.isHeading() ? findTopic(file, entry.context) : std::nullopt;
        if (topic) html << "<li><a href=\"" << pageName(*topic) << "\">" << escaped(entry.title) << "</a></li>\n";
        else html << "<li>" << escaped(entry.title) << "</li>\n";
    }
    for (; depth > 0; --depth) html << "</ul>\n";
    return html.str();
}

}  // namespace

void writeHtml(const HelpFile& file, const std::optional<ContentsFile>& contents, const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that already exists is no error, so an export can be repeated into the same place,
    // where files of the same name are overwritten.
    std::filesystem::create_directories(folder, error);
    if (error) throw std::runtime_error(folder.string() + ": " + error.message());
    std::string title = file.title.empty() ? "Help" : file.title;
    writeFile(folder / "index.html", page(title, "<h1>" + escaped(title) + "</h1>\n" + contentsList(file, contents)));
    PageWriter writer(file, folder);
    for (const auto& topic : file.topics) {
        std::string body = navigation(topic);
        const DecodedTopic decoded = file.decodeTopic(topic.number);
        // Damage is reported and the export goes on with whatever was decoded. Popup sections do
        // not report it, as the topic's own page does so here.
        if (!decoded.damage.empty()) std::cerr << "discmenu-help: " << decoded.damage << " (the rest of the topic is left out)\n";
        if (!decoded.nonScrolling.empty())
            body += "<div class=\"non-scrolling\">\n" + writer.blocks(decoded.nonScrolling, topic.number) + "</div>\n";
        body += writer.blocks(decoded.body, topic.number);
        // Has to follow both calls of blocks above, which fill the list of popups it writes out.
        body += writer.popupSections();
        writeFile(folder / pageName(topic.number), page(topic.title, body));
    }
}

}  // namespace help::viewer
