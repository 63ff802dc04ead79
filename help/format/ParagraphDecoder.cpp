/*
 * Walks two streams of one record in step: a string from the text, then a command byte from the
 * formatting, until 0xFF closes the group. Text gathers in m_pending and becomes a run only when
 * the font or link changes, or when something that is not text must follow it. So a flush has to
 * come before such a change, or earlier text would take on the later font or link. A table record
 * first gives its column layout, then one such group for each piece of cell content, all sharing
 * the same font and link state.
 */
#include "help/format/ParagraphDecoder.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace help {

namespace {

enum Command : std::uint8_t {
    kFieldNumber = 0x20,
    kTypeNumber = 0x21,
    kFont = 0x80,
    kLineBreak = 0x81,
    kParagraphEnd = 0x82,
    kTab = 0x83,
    kPictureInline = 0x86,
    kPictureLeft = 0x87,
    kPictureRight = 0x88,
    kHotspotEnd = 0x89,
    kNonBreakSpace = 0x8B,
    kNonBreakHyphen = 0x8C,
    kMacro = 0xC8,
    kMacroPlain = 0xCC,
    kPopup30 = 0xE0,
    kJump30 = 0xE1,
    kPopup = 0xE2,
    kJump = 0xE3,
    kPopupPlain = 0xE6,
    kJumpPlain = 0xE7,
    kPopupExternal = 0xEA,
    kPopupExternalPlain = 0xEB,
    kJumpExternal = 0xEE,
    kJumpExternalPlain = 0xEF,
    kEnd = 0xFF,
};

// The bits up to kTabsFollow say which values are present in the formatting, stored in the order
// of the bits. The two alignment bits carry no data of their own.
enum ParagraphBits : std::uint16_t {
    kUnknownFollows = 0x0001,
    kSpaceAboveFollows = 0x0002,
    kSpaceBelowFollows = 0x0004,
    kLineSpacingFollows = 0x0008,
    kLeftIndentFollows = 0x0010,
    kRightIndentFollows = 0x0020,
    kFirstLineIndentFollows = 0x0040,
    kBordersFollow = 0x0100,
    kTabsFollow = 0x0200,
    kRightAligned = 0x0400,
    kCentred = 0x0800,
};

enum PictureType : std::uint8_t { kPicture = 0x03, kEmbeddedWindow = 0x05, kPictureWithHotspots = 0x22 };

enum ExternalLinkType : std::uint8_t { kInFile = 0, kInWindow = 1, kInOtherFile = 4, kInOtherFileWindow = 6 };

// Both are read as little-endian words, so in the data they stand as the bytes 6C 50 and 6C 70.
constexpr std::uint16_t kShgMagic = 0x506C;
constexpr std::uint16_t kMrbMagic = 0x706C;

// Serves one record: both readers only move forward, so decode() can run once per object. The
// context is held by reference and must outlive the decoder.
class RecordDecoder {
public:
    RecordDecoder(std::uint8_t type, Bytes linkData1, Bytes linkData2, const ParagraphContext& context)
        : m_type(type), m_format(linkData1, "a |TOPIC record's formatting"), m_text(linkData2, "a |TOPIC record's text"),
          m_context(context) {}

    DisplayRecord decode();

private:
    int twips(int value) const { return value * m_context.twipsPerUnit; }
    ParagraphFormat readParagraphFormat();
    // Reads text and commands up to the end of the paragraph group (0xFF),
    // appending paragraphs to `into`.
    void readParagraphs(const ParagraphFormat& format, std::vector<Paragraph>& into);
    void flushText(Paragraph& paragraph);
    void readPicture(std::uint8_t command, Paragraph& paragraph);
    Link readExternalLink(Link::Kind kind);
    std::string readMacro();
    Table readTableLayout();

    std::uint8_t m_type;
    ByteReader m_format;
    ByteReader m_text;
    const ParagraphContext& m_context;
    std::string m_pending;  // text of the current font and link, in the file's code page
    std::uint16_t m_font = 0;
    // Set by the macro, popup and jump commands and cleared by kHotspotEnd. It is not reset at a
    // paragraph end, so a hotspot can run on into the next paragraph or cell.
    std::optional<Link> m_link;
};

// Reads the values in bit order. A value nobody uses must still be read, or the ones after it
// would be taken from the wrong place.
ParagraphFormat RecordDecoder::readParagraphFormat() {
    ParagraphFormat format;
    format.rightToLeft = m_context.rightToLeft;
    m_format.skip(1 + 1 + 2);  // two unknown bytes, a paragraph id
    const std::uint16_t bits = m_format.u16();
    if (bits & kUnknownFollows) m_format.compressedS32();
    if (bits & kSpaceAboveFollows) format.spaceAbove = twips(m_format.compressedS16());
    if (bits & kSpaceBelowFollows) format.spaceBelow = twips(m_format.compressedS16());
    if (bits & kLineSpacingFollows) format.lineSpacing = twips(m_format.compressedS16());
    if (bits & kLeftIndentFollows) format.leftIndent = twips(m_format.compressedS16());
    if (bits & kRightIndentFollows) format.rightIndent = twips(m_format.compressedS16());
    if (bits & kFirstLineIndentFollows) format.firstLineIndent = twips(m_format.compressedS16());
    if (bits & kBordersFollow) {
        const std::uint8_t borders = m_format.u8();
        format.borders.box = borders & 0x01;
        format.borders.top = borders & 0x02;
        format.borders.left = borders & 0x04;
        format.borders.bottom = borders & 0x08;
        format.borders.right = borders & 0x10;
        format.borders.thick = borders & 0x20;
        format.borders.doubleLine = borders & 0x40;
        format.borders.dotted = borders & 0x80;
        format.borders.width = twips(m_format.s16());
    }
    if (bits & kTabsFollow) {
        // A count of zero or less leaves the paragraph without tab stops of its own.
        const int count = m_format.compressedS16();
        for (int i = 0; i < count; ++i) {
            // The low 14 bits are the position, and 0x4000 says that a word with the alignment
            // follows. For example 0x4048 is position 72, or 720 twips at 10 per unit, and a next
            // word of 1 makes it a right tab.
            const std::uint16_t stop = m_format.compressedU16();
            TabStop tab;
            tab.position = twips(stop & 0x3FFF);
            if (stop & 0x4000) {
                const std::uint16_t kind = m_format.compressedU16();
                tab.kind = kind == 1 ? TabStop::Kind::Right : kind == 2 ? TabStop::Kind::Centre : TabStop::Kind::Left;
            }
            format.tabs.push_back(tab);
        }
    }
    if (bits & kRightAligned) format.align = ParagraphFormat::Align::Right;
    // Tested last, so centring wins when both alignment bits are set.
    if (bits & kCentred) format.align = ParagraphFormat::Align::Centre;
    return format;
}

// Ends the current run with the font and link in force now, which is why callers flush before they
// change either. With nothing pending it adds no run, so commands in a row leave no empty ones.
void RecordDecoder::flushText(Paragraph& paragraph) {
    if (m_pending.empty()) return;
    paragraph.inlines.push_back(TextRun{m_context.text.toUtf8(m_pending), m_font, m_link});
    m_pending.clear();
}

// The link's data has its own length, so m_format lands on the next command whatever the type and
// however much of the target is read. A type not handled here still gives a link with its hash.
Link RecordDecoder::readExternalLink(Link::Kind kind) {
    const std::uint16_t size = m_format.u16();
    ByteReader target(m_format.bytes(size), "a |TOPIC link");
    Link link;
    link.kind = kind;
    const std::uint8_t type = target.u8();
    link.hash = target.u32();
    if (type == kInWindow) {
        const std::uint8_t window = target.u8();
        // A window number beyond the list leaves the link without a window name.
        if (window < m_context.windows.size()) link.window = m_context.windows[window].name;
    }
    if (type == kInOtherFile || type == kInOtherFileWindow) link.file = target.stringz();
    if (type == kInOtherFileWindow) link.window = target.stringz();
    link.file = m_context.text.toUtf8(link.file);
    return link;
}

// The help compilers give a macro's length as its bytes with the NUL; the
// format's description counts 3 more (the command and the length). Where
// the macro's NUL stands tells which.
std::string RecordDecoder::readMacro() {
    const std::uint16_t length = m_format.u16();
    // A copy of the reader, so looking for the NUL does not move m_format.
    ByteReader peek = m_format;
    const Bytes available = peek.bytes(std::min<std::size_t>(length, peek.remaining()));
    const auto nul = std::find(available.begin(), available.end(), std::uint8_t{0});
    std::size_t size = length;
    // "Back()" is 7 bytes with its NUL, which stands at index 6. A stored length of 7 is taken as
    // it is; a stored 10 has the NUL at 10 - 4, so 7 bytes are read. Taking 10 would swallow the
    // three bytes of formatting that follow.
    if (length >= 4 && nul - available.begin() == static_cast<std::ptrdiff_t>(length) - 4) size = length - 3u;
    return ByteReader(m_format.bytes(size), "a macro").stringz();
}

void RecordDecoder::readPicture(std::uint8_t command, Paragraph& paragraph) {
    const std::uint8_t type = m_format.u8();
    const std::int32_t size = m_format.compressedS32();
    if (size < 0) m_format.fail("a picture of negative size " + std::to_string(size));
    // This word lies between the size and the data and is not counted in the size.
    if (type == kPictureWithHotspots) m_format.compressedU16();
    // Takes the whole picture out of m_format first, so the early returns below still leave it at
    // the next command.
    ByteReader data(m_format.bytes(static_cast<std::size_t>(size)), "a |TOPIC picture");
    if (type == kEmbeddedWindow) {
        // A button ("!Label,Macro") shows as its label, running its macro;
        // embedded windows of DLLs and media players cannot be shown.
        data.skip(6);
        const std::string embedded = data.stringz();
        if (embedded.size() > 1 && embedded[0] == '!') {
            const auto comma = embedded.find(',');
            flushText(paragraph);
            Link macro;
            macro.kind = Link::Kind::Macro;
            // "!OK,Back()" has its comma at 3, giving the label "OK" and the macro "Back()".
            // Without a comma the label is all that follows the "!", since npos - 1 reaches past
            // the end, and the macro is empty.
            macro.macro = comma == std::string::npos ? "" : m_context.text.toUtf8(embedded.substr(comma + 1));
            paragraph.inlines.push_back(TextRun{m_context.text.toUtf8(embedded.substr(1, comma - 1)), m_font, macro});
        }
        return;
    }
    if (type != kPicture && type != kPictureWithHotspots) return;
    PictureRef picture;
    picture.placement = command == kPictureLeft    ? PictureRef::Placement::Left
                        : command == kPictureRight ? PictureRef::Placement::Right
                                                   : PictureRef::Placement::Inline;
    // A picture inside a hotspot carries the hotspot's link, as a text run does.
    picture.link = m_link;
    // A zero word means that the picture is named by the number after it; otherwise its bytes are
    // here.
    if (data.u16() == 0) {
        picture.bitmap = data.u16();
    } else {
        // The picture follows its flag, or (in some files) one more word.
        Bytes bytes = data.bytes(data.remaining());
        const auto isPicture = [](Bytes b) {
            return b.size() >= 2 && (readU16(b, 0) == kShgMagic || readU16(b, 0) == kMrbMagic);
        };
        // If neither place shows a known magic number, the bytes are kept from the first place,
        // unchanged.
        if (!isPicture(bytes) && bytes.size() > 2 && isPicture(bytes.subspan(2))) bytes = bytes.subspan(2);
        picture.embedded.assign(bytes.begin(), bytes.end());
    }
    // Text read before the picture must go in ahead of it.
    flushText(paragraph);
    paragraph.inlines.push_back(std::move(picture));
}

// Appends one group to `into`, which may already hold paragraphs when a table cell gets a second
// group. The group's paragraphs all share `format`.
void RecordDecoder::readParagraphs(const ParagraphFormat& format, std::vector<Paragraph>& into) {
    into.push_back(Paragraph{format, {}});
    for (;;) {
        // The string comes before its command, even before the closing 0xFF. Appending lets text
        // on both sides of a command that does not flush become one run.
        m_pending += m_text.stringz();
        // Fetched anew on each turn, because push_back may move the paragraphs and leave an older
        // reference dangling.
        Paragraph& paragraph = into.back();
        const std::uint8_t command = m_format.u8();
        switch (command) {
        case kEnd:
            flushText(paragraph);
            // A paragraph end just before the end of the group opens no paragraph.
            if (into.size() > 1 && into.back().inlines.empty()) into.pop_back();
            return;
        // The number is read only to get past it.
        case kFieldNumber: m_format.u32(); break;
        case kTypeNumber: m_format.u16(); break;
        case kFont: {
            const std::uint16_t font = m_format.u16();
            // Naming the font already in use does not split the run.
            if (font != m_font) flushText(paragraph);
            m_font = font;
            break;
        }
        case kLineBreak:
            flushText(paragraph);
            // Made in place: GCC 12 takes the other alternatives of a
            // temporary Inline for used uninitialised (-Wmaybe-uninitialized).
            paragraph.inlines.emplace_back(std::in_place_type<LineBreak>);
            break;
        case kParagraphEnd:
            flushText(paragraph);
            into.push_back(Paragraph{format, {}});
            break;
        case kTab:
            flushText(paragraph);
            paragraph.inlines.emplace_back(std::in_place_type<Tab>);
            break;
        case kPictureInline:
        case kPictureLeft:
        case kPictureRight: readPicture(command, paragraph); break;
        case kHotspotEnd:
            // Flushed before the reset, or the hotspot's own text would lose its link.
            flushText(paragraph);
            m_link.reset();
            break;
        case kNonBreakSpace: m_pending += '\xA0'; break;
        case kNonBreakHyphen: break;  // the hyphen itself is in the text
        case kMacro:
        case kMacroPlain: {
            flushText(paragraph);
            Link link;
            link.kind = Link::Kind::Macro;
            link.macro = m_context.text.toUtf8(readMacro());
            m_link = std::move(link);
            break;
        }
        // These links name their topic by number, where the later forms below use a hash.
        case kPopup30:
        case kJump30: {
            flushText(paragraph);
            Link link;
            link.kind = command == kPopup30 ? Link::Kind::Popup : Link::Kind::Jump;
            link.topicNumber = m_format.u32();
            m_link = std::move(link);
            break;
        }
        case kPopup:
        case kJump:
        case kPopupPlain:
        case kJumpPlain: {
            flushText(paragraph);
            Link link;
            link.kind = command == kPopup || command == kPopupPlain ? Link::Kind::Popup : Link::Kind::Jump;
            link.hash = m_format.u32();
            m_link = std::move(link);
            break;
        }
        case kPopupExternal:
        case kPopupExternalPlain:
        case kJumpExternal:
        case kJumpExternalPlain:
            flushText(paragraph);
            // Relies on the order of the command values: 0xEA and 0xEB are popups, 0xEE and 0xEF
            // jumps.
            m_link = readExternalLink(command <= kPopupExternalPlain ? Link::Kind::Popup : Link::Kind::Jump);
            break;
        default: {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%02X", command);
            // An unknown command has an unknown length, so decoding cannot step over it. The
            // position is less one because the command byte has already been read.
            m_format.fail(std::string("unknown formatting command ") + hex + " at byte " +
                          std::to_string(m_format.position() - 1));
        }
        }
    }
}

// Each column stores a gap and a width. The first gap is the table's left edge and the second the
// space between columns; later gaps are read and dropped. A single column's gap serves as both.
Table RecordDecoder::readTableLayout() {
    Table table;
    const std::uint8_t columns = m_format.u8();
    const std::uint8_t tableType = m_format.u8();
    table.autoSize = tableType == 0 || tableType == 2;
    if (table.autoSize) m_format.s16();  // the smallest width of the table
    for (std::uint8_t i = 0; i < columns; ++i) {
        const int gap = twips(m_format.s16());
        const int width = twips(m_format.s16());
        if (i == 0) table.leftEdge = gap;
        if (i == 1 || columns == 1) table.gapBetweenColumns = gap;
        table.columnWidths.push_back(width);
    }
    return table;
}

DisplayRecord RecordDecoder::decode() {
    DisplayRecord record;
    m_format.compressedS32();  // the record's expanded size
    if (m_type != kDisplay30) record.characterCount = m_format.compressedU16();
    if (m_type != kTable) {
        const ParagraphFormat format = readParagraphFormat();
        std::vector<Paragraph> paragraphs;
        readParagraphs(format, paragraphs);
        for (auto& paragraph : paragraphs) record.blocks.emplace_back(std::move(paragraph));
        return record;
    }
    Table table = readTableLayout();
    int previousColumn = -1;
    while (!m_format.atEnd()) {
        const int column = m_format.s16();
        // The table ends at a column of -1 or where the formatting runs out.
        if (column == -1) break;
        m_format.skip(2 + 1);
        // A lower column starts a row; the same column again adds a
        // paragraph of another format to the same cell.
        if (column < previousColumn || table.rows.empty()) table.rows.emplace_back();
        // Columns 0, 1, 1, 0, 1 give two rows of two cells, the second cell of the first row
        // holding the paragraphs of two groups.
        if (column != previousColumn || table.rows.back().empty()) table.rows.back().emplace_back();
        previousColumn = column;
        const ParagraphFormat format = readParagraphFormat();
        readParagraphs(format, table.rows.back().back().paragraphs);
    }
    record.blocks.emplace_back(std::move(table));
    return record;
}

}  // namespace

// A new decoder for each record, so no font or link carries over from the record before.
DisplayRecord decodeDisplayRecord(std::uint8_t type, Bytes linkData1, Bytes linkData2, const ParagraphContext& context) {
    return RecordDecoder(type, linkData1, linkData2, context).decode();
}

}  // namespace help
