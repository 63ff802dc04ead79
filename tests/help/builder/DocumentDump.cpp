/*
 * Turns a help document into indented lines of text, either from the outline given to the builder
 * or from the file as the reader returns it. WrittenDump and ReadDump go through their sources in
 * the same order, title first and bitmaps last, and share LinkText, Writer and the text helpers,
 * so equal content gives equal lines. The pieces of a paragraph collect in the Writer until
 * endParagraph puts out the line. What one class prints has to change together with the other, or
 * the dumps of a correctly read file stop matching. dumpDifferences then pairs up the lines of two
 * finished dumps.
 */
#include "tests/help/builder/DocumentDump.h"

#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tests/help/builder/WinHelpHash.h"

namespace hlpbuild {
namespace {

// Zero-padded to eight digits, so 255 gives 000000FF; with the terminator that takes nine of the
// 16 chars.
std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

// The shared vocabulary of both sides.
struct LinkText {
    char kind = 'J';  // J, P, M
    std::string target, file, window, macro;

    // A macro link shows its macro alone; target, file and window are ignored, so a caller may
    // fill them in regardless. A jump to hash 0000ABCD in window main of other.hlp reads {jump
    // 0000ABCD @other.hlp >main}.
    std::string str() const {
        if (kind == 'M') return "{macro " + macro + "}";
        std::string text = std::string("{") + (kind == 'J' ? "jump " : "popup ") + target;
        if (!file.empty()) text += " @" + file;
        if (!window.empty()) text += " >" + window;
        return text + "}";
    }
};

// Builds one paragraph at a time: m_text holds the run still open, m_inline the finished pieces,
// m_out the finished lines. The format stands first on the line but arrives last, with
// endParagraph, so the pieces have to wait in m_inline.
class Writer {
public:
    void line(int depth, const std::string& text) { m_out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << text << "\n"; }

    // Runs merge while font and link stay the same.
    void run(const std::string& text, int font, const std::string& link) {
        // m_open has to be tested as well: flushRun leaves m_font and m_link as they were, so the
        // first run after a mark or in a new paragraph could otherwise match one already put out.
        // Runs "ab" and "cd" in font 0 without a link end up as [f0]"abcd".
        if (m_open && m_font == font && m_link == link) {
            m_text += text;
            return;
        }
        flushRun();
        m_open = true;
        m_font = font;
        m_link = link;
        m_text = text;
    }
    // Closing the open run first keeps the mark in its place, and the text before and after it
    // stays in two runs even when font and link are equal.
    void mark(const std::string& text) {
        flushRun();
        m_inline += " " + text;
    }
    // The last run must be flushed here or it would turn up in the next paragraph. A paragraph
    // without pieces still gives a line, which ends in the colon.
    void endParagraph(int depth, const std::string& format) {
        flushRun();
        line(depth, "para " + format + ":" + m_inline);
        m_inline.clear();
    }
    std::string str() const { return m_out.str(); }

private:
    // A link text brings its own leading space, so a linked run starts [f0 {jump and a plain one
    // is just [f0].
    void flushRun() {
        if (!m_open) return;
        m_inline += " [f" + std::to_string(m_font) + m_link + "]\"" + m_text + "\"";
        m_open = false;
    }

    std::ostringstream m_out;
    std::string m_inline, m_text, m_link;
    int m_font = 0;
    bool m_open = false;
};

// Both sides pass their own alignment enum as an int, so both enums must number left, right,
// centre and justify from 0 to 3; another value would index outside kAlign.
std::string formatText(int align, int above, int below, int lines, int left, int right, int first, const std::string& tabs,
                       const std::string& borders) {
    static const char* const kAlign[] = {"left", "right", "centre", "justify"};
    std::ostringstream out;
    out << kAlign[align] << " space=" << above << "/" << below << "/" << lines << " indent=" << left << "/" << right << "/" << first
        << " tabs=[" << tabs << "] borders=[" << borders << "]";
    return out.str();
}

std::string bordersText(bool box, bool top, bool left, bool bottom, bool right, bool thick, bool doubleLine, int width) {
    // Thickness, line style and width count only when the box or a side is set, so a leftover
    // width in a paragraph without borders makes no difference between the dumps.
    if (!(box || top || left || bottom || right)) return "";
    std::string text;
    if (box) text += "box ";
    if (top) text += "top ";
    if (left) text += "left ";
    if (bottom) text += "bottom ";
    if (right) text += "right ";
    if (thick) text += "thick ";
    if (doubleLine) text += "double ";
    return text + std::to_string(width);
}

// places holds x, y, width and height in that order. An unset one prints as "-", which keeps it
// apart from a real 0.
std::string windowText(const std::string& type, const std::string& name, const std::string& caption,
                       const std::vector<std::optional<int>>& places, bool maximized, const std::string& background,
                       const std::string& nonScrolling, bool onTop) {
    std::string text = "window type \"" + type + "\" name \"" + name + "\" caption \"" + caption + "\" at";
    for (const auto& place : places) {
        text += ' ';
        text += place ? std::to_string(*place) : std::string("-");
    }
    return text + (maximized ? " maximized" : "") + " colours " + background + " " + nonScrolling + (onTop ? " on top" : "");
}

// Stands for the contents by size and a checksum that depends on byte order, wrapping at 32 bits,
// so a large bitmap takes one line. Bytes 1 and 2 give 1 * 31 + 2 = 33, printed as "2 bytes, sum
// 00000021".
std::string bytesText(std::span<const std::uint8_t> bytes) {
    std::uint32_t sum = 0;
    for (std::uint8_t b : bytes) sum = sum * 31 + b;
    return std::to_string(bytes.size()) + " bytes, sum " + hex(sum);
}

// Converts the whole text in one iconv call and throws rather than return part of it.
std::string iconvert(const std::string& text, const std::string& from, const std::string& to) {
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    // iconv_open reports failure with the value -1 cast to its handle type, not with a null
    // handle.
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv does not convert " + from + " to " + to);
    // Four bytes of output for each byte of input, and some to spare, so one call is enough: UTF-8
    // needs at most four bytes for a character.
    std::string out(text.size() * 4 + 16, '\0');
    // iconv's signature takes a non-const input pointer, though it moves only the pointer and
    // leaves the text alone.
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    // Closed before the result is looked at, so the handle is released on the throwing path too.
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1)) throw std::runtime_error("text not convertible from " + from + " to " + to);
    // outLeft is what iconv did not use. One CP1252 byte that becomes two in UTF-8 starts with 20
    // bytes, leaves 18, and the string shrinks to 2.
    out.resize(out.size() - outLeft);
    return out;
}

// ---- What was written ----

class WrittenDump {
public:
    // Keeps references to the document and the converter, so both must outlive the object.
    // m_topicOf maps each context string to its topic's index, which linkText needs for 3.0 links.
    WrittenDump(const DocumentOutline& document, Version version, const ToUtf8& toUtf8) : m_doc(document), m_version(version), m_toUtf8(toUtf8) {
        for (std::size_t t = 0; t < document.topics.size(); ++t)
            for (const std::string& context : document.topics[t].contexts) m_topicOf[context] = t;
    }

    // To be called once for each object: m_w keeps what it has, so a second call would add the
    // whole dump again.
    std::string str() {
        m_w.line(0, "title " + m_toUtf8(m_doc.title));
        m_w.line(0, "copyright " + m_toUtf8(m_doc.copyright));
        m_w.line(0, "contents " + (m_doc.contentsTopic ? std::to_string(*m_doc.contentsTopic) : std::string("-")));
        for (const std::string& macro : m_doc.startMacros) m_w.line(0, "start macro " + macro);
        for (const WindowOutline& w : m_doc.windows) {
            // The number is printed as it stands, while the reading side packs red, green and blue
            // from the top down, so the outline has to give its colours as 0xRRGGBB.
            const auto colour = [](std::optional<std::uint32_t> rgb) { return rgb ? hex(*rgb) : std::string("-"); };
            m_w.line(0, windowText(w.type, w.name, m_toUtf8(w.caption), {w.x, w.y, w.width, w.height}, w.maximized,
                                   colour(w.background), colour(w.nonScrollingBackground), w.onTop));
        }
        for (const FontChoice& f : m_doc.fonts) m_w.line(0, fontText(f));
        for (std::size_t t = 0; t < m_doc.topics.size(); ++t) topic(t);
        keywords("keyword", [](const TopicOutline& topic) { return topic.keywords; });
        keywords("akeyword", [](const TopicOutline& topic) { return topic.aKeywords; });
        for (const auto& [number, bytes] : m_doc.bitmaps) m_w.line(0, "bitmap " + std::to_string(number) + ": " + bytesText(bytes));
        return m_w.str();
    }

private:
    static std::string fontText(const FontChoice& f) {
        std::ostringstream out;
        // The int() casts make colour parts and family print as numbers even where their type is a
        // character type.
        out << "font " << f.face << " " << f.halfPoints << (f.bold ? " bold" : "") << (f.italic ? " italic" : "") << (f.underline ? " underline" : "")
            << (f.strikeOut ? " strike" : "") << (f.doubleUnderline ? " double" : "") << (f.smallCaps ? " smallcaps" : "") << " rgb "
            << int(f.red) << "," << int(f.green) << "," << int(f.blue) << " family " << int(f.family);
        return out.str();
    }

    void keywords(const std::string& label, const std::function<std::vector<std::string>(const TopicOutline&)>& of) {
        // Turns the keywords of each topic into topics for each keyword. The key is converted
        // first, so the map sorts by the bytes of the converted text, not by those of the code
        // page. Topics are visited in order, so each list of numbers ascends.
        std::map<std::string, std::vector<std::size_t>> map;
        for (std::size_t t = 0; t < m_doc.topics.size(); ++t)
            for (const std::string& keyword : of(m_doc.topics[t])) map[m_toUtf8(keyword)].push_back(t);
        for (const auto& [keyword, topics] : map) {
            // Appended piece by piece: GCC 12 warns of `label + " " + ...`
            // (-Wrestrict), wrongly.
            std::string text = label;
            text += ' ';
            text += keyword;
            text += ':';
            for (std::size_t t : topics) text += ' ' + std::to_string(t);
            m_w.line(0, text);
        }
    }

    void topic(std::size_t t) {
        const TopicOutline& topic = m_doc.topics[t];
        m_w.line(0, "topic " + std::to_string(t) + " " + m_toUtf8(topic.title));
        std::vector<std::uint32_t> hashes;
        for (const std::string& context : topic.contexts) hashes.push_back(contextHashOf(context));
        // The file knows contexts by hash alone, so the lines go by hash value and not by the
        // order in which the outline lists the strings.
        std::sort(hashes.begin(), hashes.end());
        for (std::uint32_t hash : hashes) m_w.line(1, "context " + hex(hash));
        for (const std::string& macro : topic.entryMacros) m_w.line(1, "entry macro " + macro);
        // Topics are linked in outline order with "-" at the open ends: of three topics the first
        // has "browse - 1", the second "browse 0 2" and the third "browse 1 -".
        if (m_doc.browseSequence)
            m_w.line(1, "browse " + (t > 0 ? std::to_string(t - 1) : "-") + " " + (t + 1 < m_doc.topics.size() ? std::to_string(t + 1) : "-"));
        m_w.line(1, "non-scrolling");
        for (const BlockOutline& block : topic.nonScrolling) this->block(block, 2);
        m_w.line(1, "body");
        for (const BlockOutline& block : topic.body) this->block(block, 2);
    }

    // A block is either a paragraph or a table; the indentation grows by one level each for row,
    // cell and cell paragraph.
    void block(const BlockOutline& block, int depth) {
        if (const Para* para = std::get_if<Para>(&block)) {
            paragraph(*para, para->format, depth);
            return;
        }
        const TableOutline& table = std::get<TableOutline>(block);
        std::string widths;
        for (int width : table.columnWidths) widths += " " + std::to_string(width);
        m_w.line(depth, "table widths" + widths + " gap " + std::to_string(table.gapBetweenColumns) + " left " + std::to_string(table.leftEdge));
        for (const auto& row : table.rows) {
            m_w.line(depth + 1, "row");
            for (const auto& cell : row) {
                m_w.line(depth + 2, "cell");
                // The first paragraph's format is printed for the whole cell, while the reading
                // side prints the format of each paragraph, so the dumps agree only if the file
                // gives the whole cell that first format. An empty cell never reaches front().
                for (const Para& para : cell) paragraph(para, cell.front().format, depth + 3);
            }
        }
    }

    std::string linkText(const std::optional<LinkOutline>& link) const {
        if (!link) return "";
        LinkText text;
        text.kind = link->kind == LinkOutline::Kind::Jump ? 'J' : link->kind == LinkOutline::Kind::Popup ? 'P' : 'M';
        text.macro = link->macro;
        text.file = link->file;
        text.window = link->window;
        // A 3.0 link is known by topic number and prints as "#3"; later versions print the hash.
        // Macro links are left out because they need no target and at() throws for a context that
        // no topic has.
        if (link->kind != LinkOutline::Kind::Macro)
            text.target = m_version == Version::WinHelp30 ? "#" + std::to_string(m_topicOf.at(link->target)) : hex(contextHashOf(link->target));
        return " " + text.str();
    }

    // The format is a parameter of its own and para.format is not read, because a table cell
    // passes the format of its first paragraph.
    void paragraph(const Para& para, const FormatOutline& f, int depth) {
        std::string tabs;
        // Gives a letter and a position for each tab stop, such as "L720 R1440 ". The trailing
        // space stays, as the reading side leaves it too.
        for (const TabStopOutline& tab : f.tabs) tabs += std::string(tab.kind == TabStopOutline::Kind::Left ? "L" : tab.kind == TabStopOutline::Kind::Right ? "R" : "C") + std::to_string(tab.position) + " ";
        const BorderOutline& b = f.borders;
        for (const Piece& piece : para.pieces) {
            if (const Run* run = std::get_if<Run>(&piece)) {
                m_w.run(m_toUtf8(run->text), run->font, linkText(run->link));
            } else if (const Picture* picture = std::get_if<Picture>(&piece)) {
                static const char* const kPlace[] = {"inline", "left", "right"};
                // The placement is used as an index, so the enum has to keep the order inline,
                // left, right, here and on the reading side.
                m_w.mark("<picture bm" + std::to_string(picture->bitmap) + " " + kPlace[static_cast<int>(picture->placement)] + linkText(picture->link) + ">");
            } else {
                m_w.mark(std::holds_alternative<Break>(piece) ? "<br>" : "<tab>");
            }
        }
        m_w.endParagraph(depth, formatText(static_cast<int>(f.align), f.spaceAbove, f.spaceBelow, f.lineSpacing, f.leftIndent, f.rightIndent,
                                           f.firstLineIndent, tabs, bordersText(b.box, b.top, b.left, b.bottom, b.right, b.thick, b.doubleLine, b.width)));
    }

    const DocumentOutline& m_doc;
    Version m_version;
    const ToUtf8& m_toUtf8;
    std::map<std::string, std::size_t> m_topicOf;
    Writer m_w;
};

// ---- What was read ----

class ReadDump {
public:
    // Turns the map from hash to topic round into the hashes of each topic, so that topic() can
    // list them under their heading. The file is held by reference and must outlive the object.
    explicit ReadDump(const help::HelpFile& file) : m_file(file) {
        for (const auto& [hash, topic] : file.contexts) m_contextsOf[topic].push_back(hash);
    }

    // Strings from the reader go in unconverted, so the converter given to dumpWritten has to
    // produce the same encoding as they have.
    std::string str() {
        m_w.line(0, "title " + m_file.title);
        m_w.line(0, "copyright " + m_file.copyright);
        m_w.line(0, "contents " + (m_file.contentsTopic ? std::to_string(*m_file.contentsTopic) : std::string("-")));
        for (const std::string& macro : m_file.startMacros) m_w.line(0, "start macro " + macro);
        for (const help::Window& w : m_file.windows) {
            const auto colour = [](const std::optional<help::Colour>& c) {
                // Red goes to bits 16 to 23, green to 8 to 15 and blue to the lowest: 255, 128, 0
                // prints as 00FF8000.
                return c ? hex(std::uint32_t{c->red} << 16 | std::uint32_t{c->green} << 8 | c->blue) : std::string("-");
            };
            m_w.line(0, windowText(w.type, w.name, w.caption, {w.x, w.y, w.width, w.height}, w.maximized,
                                   colour(w.background), colour(w.nonScrollingBackground), w.onTop));
        }
        for (const help::Font& f : m_file.fonts) m_w.line(0, fontText(f));
        for (const help::Topic& topic : m_file.topics) this->topic(topic);
        keywords("keyword", m_file.keywords);
        keywords("akeyword", m_file.aKeywords);
        for (const auto& [number, bytes] : m_file.bitmaps) m_w.line(0, "bitmap " + std::to_string(number) + ": " + bytesText(bytes));
        return m_w.str();
    }

private:
    static std::string fontText(const help::Font& f) {
        // Maps the reader's family enum to the numbers the written side prints. The two agree
        // value for value now; if one enum is reordered, this table is the place to adapt.
        static const int kFamily[] = {0, 1, 2, 3, 4, 5};
        std::ostringstream out;
        out << "font " << f.face << " " << f.halfPoints << (f.bold ? " bold" : "") << (f.italic ? " italic" : "") << (f.underline ? " underline" : "")
            << (f.strikeOut ? " strike" : "") << (f.doubleUnderline ? " double" : "") << (f.smallCaps ? " smallcaps" : "") << " rgb "
            << int(f.colour.red) << "," << int(f.colour.green) << "," << int(f.colour.blue) << " family " << kFamily[static_cast<int>(f.family)];
        return out.str();
    }

    void keywords(const std::string& label, const std::map<std::string, std::vector<std::uint32_t>>& map) {
        for (const auto& [keyword, topics] : map) {
            std::string text = label;
            text += ' ';
            text += keyword;
            text += ':';
            for (std::uint32_t t : topics) text += ' ' + std::to_string(t);
            m_w.line(0, text);
        }
    }

    void topic(const help::Topic& topic) {
        m_w.line(0, "topic " + std::to_string(topic.number) + " " + topic.title);
        const auto contexts = m_contextsOf.find(topic.number);
        if (contexts != m_contextsOf.end())
            for (std::uint32_t hash : contexts->second) m_w.line(1, "context " + hex(hash));
        for (const std::string& macro : topic.entryMacros) m_w.line(1, "entry macro " + macro);
        // A topic with neither neighbour gets no browse line at all.
        if (topic.browsePrevious || topic.browseNext)
            m_w.line(1, "browse " + (topic.browsePrevious ? std::to_string(*topic.browsePrevious) : "-") + " " +
                            (topic.browseNext ? std::to_string(*topic.browseNext) : "-"));
        // Paragraphs and tables are not part of the topic record; they are decoded here, one topic
        // at a time.
        const help::DecodedTopic decoded = m_file.decodeTopic(topic.number);
        m_w.line(1, "non-scrolling");
        for (const help::Block& block : decoded.nonScrolling) this->block(block, 2);
        m_w.line(1, "body");
        for (const help::Block& block : decoded.body) this->block(block, 2);
        // The written side has no such line, so damage found while decoding shows up as a
        // difference even when all the text came out right.
        if (!decoded.damage.empty()) m_w.line(1, "damage " + decoded.damage);
    }

    void block(const help::Block& block, int depth) {
        if (const help::Paragraph* para = std::get_if<help::Paragraph>(&block)) {
            paragraph(*para, depth);
            return;
        }
        const help::Table& table = std::get<help::Table>(block);
        std::string widths;
        for (int width : table.columnWidths) widths += " " + std::to_string(width);
        m_w.line(depth, "table widths" + widths + " gap " + std::to_string(table.gapBetweenColumns) + " left " + std::to_string(table.leftEdge));
        for (const auto& row : table.rows) {
            m_w.line(depth + 1, "row");
            for (const help::TableCell& cell : row) {
                m_w.line(depth + 2, "cell");
                for (const help::Paragraph& para : cell.paragraphs) paragraph(para, depth + 3);
            }
        }
    }

    static std::string linkText(const std::optional<help::Link>& link) {
        if (!link) return "";
        LinkText text;
        text.kind = link->kind == help::Link::Kind::Jump ? 'J' : link->kind == help::Link::Kind::Popup ? 'P' : 'M';
        text.macro = link->macro;
        text.file = link->file;
        text.window = link->window;
        // The topic number is preferred and the hash is the fallback. The target is set for macro
        // links too, where str() ignores it.
        text.target = link->topicNumber ? "#" + std::to_string(*link->topicNumber) : hex(link->hash);
        return " " + text.str();
    }

    void paragraph(const help::Paragraph& para, int depth) {
        const help::ParagraphFormat& f = para.format;
        std::string tabs;
        for (const help::TabStop& tab : f.tabs)
            tabs += std::string(tab.kind == help::TabStop::Kind::Left ? "L" : tab.kind == help::TabStop::Kind::Right ? "R" : "C") + std::to_string(tab.position) + " ";
        for (const help::Inline& piece : para.inlines) {
            if (const help::TextRun* run = std::get_if<help::TextRun>(&piece)) {
                // An empty run in another font or link would close the open run and so split text
                // that the written side has in one piece.
                if (!run->text.empty()) m_w.run(run->text, run->font, linkText(run->link));
            } else if (const help::PictureRef* picture = std::get_if<help::PictureRef>(&piece)) {
                static const char* const kPlace[] = {"inline", "left", "right"};
                // A reference without a bitmap number prints "?", which cannot equal a written
                // number, so the line is reported.
                m_w.mark("<picture bm" + (picture->bitmap ? std::to_string(*picture->bitmap) : std::string("?")) + " " +
                         kPlace[static_cast<int>(picture->placement)] + linkText(picture->link) + ">");
            } else {
                m_w.mark(std::holds_alternative<help::LineBreak>(piece) ? "<br>" : "<tab>");
            }
        }
        const help::Borders& b = f.borders;
        m_w.endParagraph(depth, formatText(static_cast<int>(f.align), f.spaceAbove, f.spaceBelow, f.lineSpacing, f.leftIndent, f.rightIndent,
                                           f.firstLineIndent, tabs, bordersText(b.box, b.top, b.left, b.bottom, b.right, b.thick, b.doubleLine, b.width)));
    }

    const help::HelpFile& m_file;
    std::map<std::uint32_t, std::vector<std::uint32_t>> m_contextsOf;
    Writer m_w;
};

}  // namespace

std::string dumpWritten(const DocumentOutline& document, Version version, const ToUtf8& toUtf8) {
    // The dump object lives only until the end of this expression, so the references it holds to
    // the arguments stay valid.
    return WrittenDump(document, version, toUtf8).str();
}

std::string dumpRead(const help::HelpFile& file) { return ReadDump(file).str(); }

// Compares the dumps as multisets of lines, so an inserted line does not make all lines after it
// count as different. Position is not compared: the same lines in another order give "" too.
std::string dumpDifferences(const std::string& written, const std::string& read) {
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    };
    const std::vector<std::string> a = lines(written), b = lines(read);
    // Each set is used up by the pass over the other dump, one entry for each match, so repeats
    // are counted: "row" three times in one dump and twice in the other is reported once.
    std::multiset<std::string> inA(a.begin(), a.end()), inB(b.begin(), b.end());
    std::string out;
    for (const std::string& line : a)
        if (auto found = inB.find(line); found != inB.end()) inB.erase(found);
        else out += "written: " + line + "\n";
    for (const std::string& line : b)
        if (auto found = inA.find(line); found != inA.end()) inA.erase(found);
        else out += "read:    " + line + "\n";
    return out;
}

std::string codePageToUtf8(const std::string& text, int codePage) { return iconvert(text, "CP" + std::to_string(codePage), "UTF-8"); }

std::string utf8ToCodePage(const std::string& text, int codePage) { return iconvert(text, "UTF-8", "CP" + std::to_string(codePage)); }

}  // namespace hlpbuild
