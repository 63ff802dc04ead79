/*
 * Writes a help file as a folder of linked HTML pages: the index first, then a page for each
 * topic, with the pictures as PNG files beside them. writeHtml drives the work: it decodes a
 * topic, PageWriter turns its blocks into markup, and page wraps that in the common head and
 * style. One PageWriter serves the whole export, because its stored picture tags and its picture
 * counter must last from topic to topic. The index, the navigation line and the links in the text
 * take their targets from pageName, so they agree with the files written. A folder, page or
 * picture that cannot be written ends the export with std::runtime_error.
 */
#include "help/viewer/HtmlExport.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "help/viewer/PictureImage.h"
#include "help/viewer/TopicLookup.h"

namespace help::viewer {
namespace {

// A twip is 1/1440 inch and a CSS pixel 1/96 inch, so 1440 / 96 = 15.
constexpr double twipsPerPixel = 15.0;

// Serves element text and double-quoted attribute values alike. Other bytes pass through
// unchanged, which keeps UTF-8 sequences whole.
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

std::string pageName(std::uint32_t topic) { return "topic-" + std::to_string(topic) + ".html"; }

// The cast cuts towards zero: 100 twips give 6px, -100 give -6px and 14 give 0px.
std::string px(int twips) { return std::to_string(int(twips / twipsPerPixel)) + "px"; }

std::string cssColour(const Colour& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
    return text;
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the test flushes the buffer, so a write that fails only at the end is noticed
    // too. A file that could not be opened also arrives here with its fail bit set. EIO stands in
    // where errno holds nothing.
    out.close();
    if (!out) throw std::runtime_error(path.string() + ": " + std::strerror(errno ? errno : EIO));
}

class PageWriter {
public:
    // The help file is kept by reference and must outlive the writer; the folder is copied.
    PageWriter(const HelpFile& file, const std::filesystem::path& folder) : m_file(file), m_folder(folder) {}

    // The topic number is handed down through paragraphs and table cells only to name the files of
    // embedded pictures.
    std::string blocks(const std::vector<Block>& blocks, std::uint32_t topic) {
        std::string html;
        for (const auto& block : blocks) {
            if (const auto* paragraph = std::get_if<Paragraph>(&block)) html += this->paragraph(*paragraph, topic);
            else html += table(std::get<Table>(block), topic);
        }
        return html;
    }

private:
    std::string paragraphStyle(const ParagraphFormat& format) const {
        static constexpr const char* aligns[] = {"left", "right", "center", "justify"};
        // The CSS margin shorthand runs top, right, bottom, left, so the right indent comes before
        // the space below. The align value indexes the table above, whose order must therefore
        // match the enum.
        std::string style = "margin:" + px(format.spaceAbove) + ' ' + px(format.rightIndent) + ' ' +
                            px(format.spaceBelow) + ' ' + px(format.leftIndent) + ";text-align:" +
                            aligns[static_cast<int>(format.align)] + ";";
        if (format.firstLineIndent) style += "text-indent:" + px(format.firstLineIndent) + ";";
        // Both values keep repeated spaces and the tab characters that paragraph writes; they
        // differ only in whether long lines wrap.
        if (format.noWrap) style += "white-space:pre;";
        else style += "white-space:pre-wrap;";
        if (format.borders.any()) {
            // A double line takes precedence over a dotted one, and box below stands for all four
            // sides whatever the single flags say.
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

    std::string runStyle(std::uint16_t index) const {
        // An index past the end of the font table falls back to a default Font, so a bad font
        // number costs the formatting and not the text.
        Font font = index < m_file.fonts.size() ? m_file.fonts[index] : Font{};
        std::string style;
        if (!font.face.empty()) style += "font-family:'" + escaped(font.face) + "';";
        // Four characters are kept of the decimal text: 19 half points become 9.500000 and then
        // 9.50pt, 24 become 12.0pt.
        style += "font-size:" + std::to_string(font.halfPoints / 2.0).substr(0, 4) + "pt;";
        if (font.bold) style += "font-weight:bold;";
        if (font.italic) style += "font-style:italic;";
        // One decoration is written at most: strike-out wins over underlining, and a double
        // underline comes out as a single one.
        if (font.underline || font.doubleUnderline || font.strikeOut)
            style += std::string("text-decoration:") + (font.strikeOut ? "line-through" : "underline") + ";";
        if (font.smallCaps) style += "font-variant:small-caps;";
        // The default colour is left out, so such text takes the page's own colour, or the link
        // colour inside a link.
        if (font.colour != Colour{}) style += "color:" + cssColour(font.colour) + ";";
        if (font.background) style += "background:" + cssColour(*font.background) + ";";
        return style;
    }

    // An empty string means there is no page to go to, as for a macro or a target that linkTarget
    // does not resolve; wrapInLink then returns the content without an anchor.
    std::string href(const Link& link) const {
        if (link.kind == Link::Kind::Macro) return {};
        auto target = linkTarget(m_file, link);
        return target ? pageName(*target) : std::string{};
    }

    std::string wrapInLink(const std::optional<Link>& link, std::string inner) const {
        if (!link) return inner;
        auto target = href(*link);
        if (target.empty()) return inner;
        std::string kind = link->kind == Link::Kind::Popup ? " class=\"popup\"" : "";
        return "<a href=\"" + target + "\"" + kind + ">" + inner + "</a>";
    }

    // A picture of |bmN is decoded and written once, however many topics show it.
    std::string picture(const PictureRef& ref, std::uint32_t topic) {
        std::string image;
        if (ref.bitmap) {
            auto written = m_bitmapTags.find(*ref.bitmap);
            if (written == m_bitmapTags.end()) {
                auto bytes = m_file.bitmaps.find(*ref.bitmap);
                // The tag is stored even when it is only the note about a missing picture, so a
                // bitmap that fails is not looked up or decoded again in later topics.
                std::string tag = bytes == m_file.bitmaps.end()
                                      ? missing("the file holds no picture |bm" + std::to_string(*ref.bitmap))
                                      : writePicture(bytes->second, "bm" + std::to_string(*ref.bitmap) + ".png");
                written = m_bitmapTags.emplace(*ref.bitmap, tag).first;
            }
            image = written->second;
        } else {
            // The counter is not reset between topics: if topic 0 embeds two pictures, the first
            // one in topic 1 is topic-1-picture-2.png.
            image = writePicture(ref.embedded, "topic-" + std::to_string(topic) + "-picture-" + std::to_string(m_embedded++) + ".png");
        }
        // The float goes into this copy and not into the stored tag, so one bitmap can stand
        // inline in one place and float in another. Position 4 is just after "<img"; the note for
        // a missing picture fails the prefix test and stays as it is.
        if (ref.placement != PictureRef::Placement::Inline && image.rfind("<img ", 0) == 0)
            image.insert(4, ref.placement == PictureRef::Placement::Left ? " style=\"float:left\"" : " style=\"float:right\"");
        return wrapInLink(ref.link, image);
    }

    static std::string missing(const std::string& why) {
        return "<span class=\"missing-picture\">[" + escaped(why) + "]</span>";
    }

    std::string writePicture(std::span<const std::uint8_t> bytes, const std::string& name) {
        auto image = decodePicture(bytes, 1.0);
        // A picture that cannot be decoded becomes a note in the page and the export goes on,
        // while one that cannot be saved throws.
        if (image.image.isNull()) return missing(image.error);
        auto path = m_folder / name;
        if (!image.image.save(QString::fromStdString(path.string()), "PNG"))
            throw std::runtime_error(path.string() + ": cannot write the picture");
        return "<img src=\"" + name + "\" width=\"" + std::to_string(int(image.size.width())) + "\" height=\"" +
               std::to_string(int(image.size.height())) + "\" alt=\"\">";
    }

    std::string paragraph(const Paragraph& paragraph, std::uint32_t topic) {
        std::string html = "<p style=\"" + paragraphStyle(paragraph.format) + "\">";
        for (const auto& item : paragraph.inlines) {
            if (const auto* run = std::get_if<TextRun>(&item)) {
                html += wrapInLink(run->link, "<span style=\"" + runStyle(run->font) + "\">" + escaped(run->text) + "</span>");
            } else if (const auto* ref = std::get_if<PictureRef>(&item)) {
                html += picture(*ref, topic);
            } else if (std::holds_alternative<LineBreak>(item)) {
                html += "<br>";
            } else {
                // Whatever other inline remains is written as a tab character, which the browser
                // keeps because paragraphStyle sets pre or pre-wrap.
                html += "\t";
            }
        }
        return html + "</p>\n";
    }

    std::string table(const Table& table, std::uint32_t topic) {
        std::string html = "<table style=\"border-collapse:collapse;margin-left:" + px(table.leftEdge) + "\">\n";
        for (const auto& row : table.rows) {
            html += "<tr>";
            for (std::size_t c = 0; c < row.size(); ++c) {
                // Half the gap goes on the left and right of each cell, so two neighbours together
                // make up the full gap.
                html += "<td style=\"vertical-align:top;padding:0 " + px(table.gapBetweenColumns / 2);
                // The browser chooses the width in an automatically sized table, and for cells
                // beyond the last known column width.
                if (!table.autoSize && c < table.columnWidths.size()) html += ";width:" + px(table.columnWidths[c]);
                html += "\">";
                for (const auto& paragraph : row[c].paragraphs) html += this->paragraph(paragraph, topic);
                html += "</td>";
            }
            html += "</tr>\n";
        }
        return html + "</table>\n";
    }

    const HelpFile& m_file;
    std::filesystem::path m_folder;
    int m_embedded = 0;
    std::map<int, std::string> m_bitmapTags;  // the <img> of |bmN, by N
};

// The title is escaped here, but the body goes in as it is and must already be markup.
std::string page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + escaped(title) +
           "</title>\n<style>a{color:#008000}a.popup{text-decoration:underline dotted}"
           ".non-scrolling{border-bottom:1px solid #808080}</style></head>\n<body>\n" + body + "</body></html>\n";
}

std::string navigation(const Topic& topic) {
    std::string html = "<p class=\"navigation\"><a href=\"index.html\">Contents</a>";
    if (topic.browsePrevious) html += " | <a href=\"" + pageName(*topic.browsePrevious) + "\">&lt;&lt;</a>";
    if (topic.browseNext) html += " | <a href=\"" + pageName(*topic.browseNext) + "\">&gt;&gt;</a>";
    return html + "</p>\n";
}

std::string contentsList(const HelpFile& file, const std::optional<ContentsFile>& contents) {
    std::ostringstream html;
    // Without contents entries the index lists every topic, the untitled ones by number, so that
    // each page can be reached from it.
    if (!contents || contents->entries.empty()) {
        html << "<ul>\n";
        for (const auto& topic : file.topics)
            html << "<li><a href=\"" << pageName(topic.number) << "\">"
                 << escaped(topic.title.empty() ? "Topic " + std::to_string(topic.number) : topic.title) << "</a></li>\n";
        html << "</ul>\n";
        return html.str();
    }
    int depth = 0;
    for (const auto& entry : contents->entries) {
        // depth counts the lists now open. Going from level 1 to level 3 opens two, and going back
        // to 1 closes two; the loop after the entries closes what the last one left open.
        for (; depth < entry.level; ++depth) html << "<ul>\n";
        for (; depth > entry.level; --depth) html << "</ul>\n";
        // Headings, entries of other help files and contexts that findTopic does not resolve have
        // no page here, so they are listed as plain text.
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
    // A folder that already exists is no error, and files in it with the same names are
    // overwritten.
    std::filesystem::create_directories(folder, error);
    if (error) throw std::runtime_error(folder.string() + ": " + error.message());
    std::string title = file.title.empty() ? "Help" : file.title;
    writeFile(folder / "index.html", page(title, "<h1>" + escaped(title) + "</h1>\n" + contentsList(file, contents)));
    PageWriter writer(file, folder);
    for (const auto& topic : file.topics) {
        std::string body = navigation(topic);
        const DecodedTopic decoded = file.decodeTopic(topic.number);
        // Damage does not stop the export: the page is still written with the blocks decoded
        // before it.
        if (!decoded.damage.empty()) std::cerr << "discmenu-help: " << decoded.damage << " (the rest of the topic is left out)\n";
        if (!decoded.nonScrolling.empty())
            body += "<div class=\"non-scrolling\">\n" + writer.blocks(decoded.nonScrolling, topic.number) + "</div>\n";
        body += writer.blocks(decoded.body, topic.number);
        writeFile(folder / pageName(topic.number), page(topic.title, body));
    }
}

}  // namespace help::viewer
