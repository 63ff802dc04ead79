/*
 * Turns paragraphs and tables into the two halves of a text record. The commands go into one
 * buffer and the strings between them into another, and a reader pairs them by order alone, so
 * both must grow together. Each public method writes the paragraph format first, then the commands
 * and strings, and leaves it to finish() to put the sizes in front. The encoder keeps only the
 * version and the link resolver, so records do not depend on one another.
 */
#include "tests/help/builder/RecordEncoder.h"

#include <stdexcept>

namespace hlpbuild {
namespace {

// Command bytes of LinkData1. Jumps and popups have separate codes for 3.0, and for targets in
// another file, because different operands follow them.
enum Command : std::uint8_t {
    kFont = 0x80,
    kLineBreak = 0x81,
    kParagraphEnd = 0x82,
    kTab = 0x83,
    kPictureInline = 0x86,
    kPictureLeft = 0x87,
    kPictureRight = 0x88,
    kHotspotEnd = 0x89,
    kMacro = 0xC8,
    kPopup30 = 0xE0,
    kJump30 = 0xE1,
    kPopup = 0xE2,
    kJump = 0xE3,
    kPopupExternal = 0xEA,
    kJumpExternal = 0xEE,
    kEnd = 0xFF,
};

// Says which optional fields follow in the paragraph format. The two alignment bits are complete
// in themselves and bring no field.
enum FormatBits : std::uint16_t {
    kSpaceAbove = 0x0002,
    kSpaceBelow = 0x0004,
    kLineSpacing = 0x0008,
    kLeftIndent = 0x0010,
    kRightIndent = 0x0020,
    kFirstLineIndent = 0x0040,
    kBorders = 0x0100,
    kTabs = 0x0200,
    kRightAligned = 0x0400,
    kCentred = 0x0800,
};

// Collects LinkData1 and LinkData2 in step: each command ends the string
// written before it.
class CommandStream {
public:
    CommandStream(ByteWriter& w, std::string& text) : m_w(w), m_text(text) {}

    // Ends the pending string even when it is empty, so two commands in a row put a lone NUL into
    // the text and the two halves stay in step. The writer is returned so that the caller can add
    // the operands at once.
    ByteWriter& command(std::uint8_t code) {
        m_text += m_pending;
        m_text.push_back('\0');
        m_pending.clear();
        m_w.u8(code);
        return m_w;
    }
    void append(const std::string& text) { m_pending += text; }

private:
    ByteWriter& m_w;
    std::string& m_text;
    std::string m_pending;
};

// Besides clashing with phrase codes, a NUL inside a run would end its string early and shift
// every later string against its command.
void checkText(const std::string& text) {
    if (text.empty()) throw std::invalid_argument("a run of text is empty");
    for (char c : text)
        if (static_cast<unsigned char>(c) < 16) throw std::invalid_argument("a run holds a control byte, which phrase codes use");
}

}  // namespace

// A half point is ten twips: 1440 becomes 144 and -360 becomes -36. The division drops the
// remainder towards zero, so 125 becomes 12.
int toHalfPoints(int twips) { return twips / 10; }

RecordEncoder::RecordEncoder(Version version, std::function<std::uint32_t(const LinkOutline&)> target)
    : m_version(version), m_target(std::move(target)) {}

void RecordEncoder::paragraphInfo(ByteWriter& w, const FormatOutline& format) const {
    w.u8(0);
    w.u8(0x80);
    w.u16(0);
    std::uint16_t bits = 0;
    if (format.spaceAbove) bits |= kSpaceAbove;
    if (format.spaceBelow) bits |= kSpaceBelow;
    if (format.lineSpacing) bits |= kLineSpacing;
    if (format.leftIndent) bits |= kLeftIndent;
    if (format.rightIndent) bits |= kRightIndent;
    if (format.firstLineIndent) bits |= kFirstLineIndent;
    const BorderOutline& b = format.borders;
    const bool borders = b.box || b.top || b.left || b.bottom || b.right;
    if (borders) bits |= kBorders;
    if (!format.tabs.empty()) bits |= kTabs;
    if (format.align == FormatOutline::Align::Right) bits |= kRightAligned;
    if (format.align == FormatOutline::Align::Centre) bits |= kCentred;
    w.u16(bits);
    // The fields must come in the order of their bits, as nothing else tells them apart. The test
    // is on the twips, as it was for the bits: a value of 5 sets its bit and is stored as 0, and
    // the two still agree.
    for (int value : {format.spaceAbove, format.spaceBelow, format.lineSpacing, format.leftIndent, format.rightIndent, format.firstLineIndent})
        if (value) w.compressedSignedShort(toHalfPoints(value));
    if (borders) {
        w.u8((b.box ? 0x01 : 0) | (b.top ? 0x02 : 0) | (b.left ? 0x04 : 0) | (b.bottom ? 0x08 : 0) | (b.right ? 0x10 : 0) |
             (b.thick ? 0x20 : 0) | (b.doubleLine ? 0x40 : 0));
        w.i16(toHalfPoints(b.width));
    }
    if (!format.tabs.empty()) {
        w.compressedSignedShort(static_cast<int>(format.tabs.size()));
        for (const TabStopOutline& tab : format.tabs) {
            const unsigned position = static_cast<unsigned>(toHalfPoints(tab.position));
            // Bit 0x4000 is needed as a flag, so positions have to stay below it. A negative
            // half-point value becomes a huge unsigned number and is refused here too.
            if (position >= 0x4000) throw std::invalid_argument("tab stop too far");
            if (tab.kind == TabStopOutline::Kind::Left) {
                w.compressedUnsignedShort(position);
            } else {
                // The flag announces a second value with the kind. A right tab at 4320 twips is
                // 432 half points, stored as 0x41B0 and then 1; a left tab is the position alone.
                w.compressedUnsignedShort(position | 0x4000);
                w.compressedUnsignedShort(tab.kind == TabStopOutline::Kind::Right ? 1 : 2);
            }
        }
    }
}

// Appends to both halves, so a table can call it once for each cell and collect all the strings in
// one text. Font and link start out unset in every paragraph, which makes the first run write its
// font even if the paragraph before ended in the same one.
void RecordEncoder::characters(ByteWriter& w, std::string& text, std::span<const Para> paragraphs) const {
    CommandStream out(w, text);
    const bool v30 = m_version == Version::WinHelp30;
    for (const Para& para : paragraphs) {
        std::optional<std::uint16_t> font;
        std::optional<LinkOutline> link;
        auto enterLink = [&](const std::optional<LinkOutline>& wanted) {
            // Neighbouring pieces with equal links share one hotspot. For a different link the
            // open hotspot is ended first, so hotspots never nest.
            if (link == wanted) return;
            if (link) out.command(kHotspotEnd);
            link = wanted;
            if (!link) return;
            if (link->kind == LinkOutline::Kind::Macro) {
                // The count is the macro's length plus 4, while the length plus a NUL follows:
                // "About()" gives 11, and 8 bytes come after it.
                out.command(kMacro).i16(static_cast<int>(link->macro.size()) + 4);
                w.stringz(link->macro);
                return;
            }
            const bool popup = link->kind == LinkOutline::Kind::Popup;
            if (v30) {
                if (!link->file.empty()) throw std::invalid_argument("3.0 files have no jumps into other files");
                out.command(popup ? kPopup30 : kJump30).u32(m_target(*link));
            } else if (link->file.empty()) {
                if (!link->window.empty()) throw std::invalid_argument("a secondary window needs a file name here");
                out.command(popup ? kPopup : kJump).u32(m_target(*link));
            } else {
                const bool window = !link->window.empty();
                // Counts the bytes after the size itself: the kind byte, the four target bytes and
                // each name with its NUL. For "other.hlp" and "sidebar" that is 1 + 4 + 10 + 8 =
                // 23.
                const std::size_t size = 1 + 4 + link->file.size() + 1 + (window ? link->window.size() + 1 : 0);
                out.command(popup ? kPopupExternal : kJumpExternal).i16(static_cast<int>(size));
                w.u8(window ? 6 : 4);
                w.u32(m_target(*link));
                w.stringz(link->file);
                if (window) w.stringz(link->window);
            }
        };
        for (const Piece& piece : para.pieces) {
            if (const Run* run = std::get_if<Run>(&piece)) {
                checkText(run->text);
                // The link comes before the font, so a font change at the start of a link falls
                // inside the hotspot.
                if (run->link != link) enterLink(run->link);
                if (run->font != font) {
                    font = run->font;
                    out.command(kFont).u16(run->font);
                }
                out.append(run->text);
            } else if (const Picture* picture = std::get_if<Picture>(&piece)) {
                enterLink(picture->link);
                const std::uint8_t code = picture->placement == Picture::Placement::Inline ? kPictureInline
                                          : picture->placement == Picture::Placement::Left ? kPictureLeft
                                                                                           : kPictureRight;
                ByteWriter& pw = out.command(code);
                pw.u8(3);
                // The length of the two words that follow.
                pw.compressedSignedLong(4);
                pw.u16(0);  // a |bmN file, not embedded
                pw.u16(static_cast<std::uint32_t>(picture->bitmap));
            } else {
                // A break or tab carries no link, so it ends an open hotspot; a run after it with
                // the same link opens a new one.
                enterLink(std::nullopt);
                out.command(std::holds_alternative<Break>(piece) ? kLineBreak : kTab);
            }
        }
        enterLink(std::nullopt);
        out.command(kParagraphEnd);
    }
    // The paragraph end has already flushed the pending text, so this command adds just an empty
    // string.
    out.command(kEnd);
}

// Puts the sizes first, then the header, which is empty for plain text, then the body. The text's
// size includes the NUL for each command and must be read before the text is moved into the
// record.
TextRecord RecordEncoder::finish(std::uint8_t type, const Bytes& header, const Bytes& body, std::string text) const {
    TextRecord record;
    record.type = type;
    record.characters = m_version == Version::WinHelp30 ? 0 : static_cast<std::uint32_t>(text.size());
    ByteWriter w(record.linkData1);
    w.compressedSignedLong(static_cast<int>(text.size()));
    if (m_version != Version::WinHelp30) w.compressedUnsignedShort(static_cast<unsigned>(text.size()));
    w.bytes(header);
    w.bytes(body);
    record.linkData2 = std::move(text);
    return record;
}

TextRecord RecordEncoder::paragraphs(std::span<const Para> paragraphs) const {
    Bytes body;
    ByteWriter w(body);
    std::string text;
    // Only the first paragraph's format is stored, so the caller has to pass at least one
    // paragraph and group those that share a format.
    paragraphInfo(w, paragraphs.front().format);
    characters(w, text, paragraphs);
    return finish(m_version == Version::WinHelp30 ? 0x01 : 0x20, {}, body, std::move(text));
}

TextRecord RecordEncoder::table(const TableOutline& table) const {
    if (m_version == Version::WinHelp30) throw std::invalid_argument("3.0 files have no tables");
    Bytes header, body;
    ByteWriter h(header);
    h.u8(static_cast<std::uint32_t>(table.columnWidths.size()));
    h.u8(1);  // fixed column widths
    // Each column stores a gap and a width, and the first column's gap is the table's left edge.
    // Widths 2000 and 3000 with a gap of 100 and an edge of 0 give 0, 200, 10, 300.
    for (std::size_t c = 0; c < table.columnWidths.size(); ++c) {
        h.i16(toHalfPoints(c == 0 ? table.leftEdge : table.gapBetweenColumns));
        h.i16(toHalfPoints(table.columnWidths[c]));
    }
    ByteWriter w(body);
    std::string text;
    for (const auto& row : table.rows) {
        if (row.size() != table.columnWidths.size()) throw std::invalid_argument("a table row without a cell for each column");
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (row[c].empty()) throw std::invalid_argument("a table cell without a paragraph");
            // Each cell opens with its column number and has its own format and end command. The
            // column going back to 0 begins the next row, and the -1 after the last cell ends the
            // table.
            w.i16(static_cast<int>(c));
            w.i16(0);
            w.u8(0);
            paragraphInfo(w, row[c].front().format);
            characters(w, text, row[c]);
        }
    }
    w.i16(-1);
    return finish(0x23, header, body, std::move(text));
}

}  // namespace hlpbuild
