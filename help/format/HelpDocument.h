#pragma once
// What a WinHelp file says, decoded: its topics as paragraphs and tables of
// formatted text, its links, fonts, windows, contents and keywords. This is
// the contract between the reader (help/format, no Qt) and everything that
// shows a help file (the viewer window, --text, --html).
//
// Units: positions, indents, spacing and tab stops are in twips (1/1440
// inch); font sizes in half points. All text is UTF-8, converted from the
// file's code page by the reader. Topics are decoded when asked for
// (HelpFile::decodeTopic) and pictures when drawn (help/picture), so that a file
// costs memory for what is on screen only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace help {

struct Colour {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

// One entry of |FONT, whichever of its descriptor forms the file uses.
struct Font {
    std::string face;             // "Arial", "Courier New", ...; empty when the file names none
    int halfPoints = 20;          // size: 20 is 10 pt
    bool bold = false, italic = false, underline = false, strikeOut = false;
    bool doubleUnderline = false, smallCaps = false;
    Colour colour{};              // the text
    std::optional<Colour> background;
    enum class Family : std::uint8_t { Unknown, Roman, Swiss, Modern, Script, Decorative } family = Family::Unknown;
    int charset = 0;              // the font's own charset byte, where the file gives one
};

// Where a link leads. A jump or popup names a topic by its context hash
// (WinHelp's hash of the context string), resolved through |CONTEXT (or, in
// WinHelp 3.0 files, by topic number through |TOMAP); it may lead into
// another help file or open in a secondary window.
struct Link {
    enum class Kind : std::uint8_t { Jump, Popup, Macro } kind = Kind::Jump;
    std::uint32_t hash = 0;       // Jump, Popup: the target's context hash (3.1 and later)
    std::optional<std::uint32_t> topicNumber;  // Jump, Popup in 3.0 files: the target's topic number
    std::string file;             // another help file, "" for this one
    std::string window;           // a secondary window's name, "" for the main one
    std::string macro;            // Macro: the macro text, as written in the file
    friend bool operator==(const Link&, const Link&) = default;
};

// A run of text in one font. A run inside a link carries the link.
struct TextRun {
    std::string text;             // UTF-8; never holds a line break or tab
    std::uint16_t font = 0;       // index into HelpFile::fonts
    std::optional<Link> link;
};

// A picture placed in the text. `bitmap` names an internal file |bmN
// ("bmc"/"bml"/"bmr" references) or, for a picture embedded in the topic,
// the picture's bytes are kept in `embedded`.
struct PictureRef {
    enum class Placement : std::uint8_t { Inline, Left, Right } placement = Placement::Inline;
    std::optional<int> bitmap;    // N of |bmN
    std::vector<std::uint8_t> embedded;  // the SHG/MRB bytes of an embedded picture
    std::optional<Link> link;     // a picture inside a link is a hotspot as a whole
};

struct LineBreak {};
struct Tab {};

using Inline = std::variant<TextRun, PictureRef, LineBreak, Tab>;

struct TabStop {
    enum class Kind : std::uint8_t { Left, Right, Centre } kind = Kind::Left;
    int position = 0;             // twips from the left margin (not the indent), as RTF's \tx
};

struct Borders {
    bool top = false, left = false, bottom = false, right = false, box = false;
    bool thick = false, doubleLine = false, dotted = false;
    int width = 0;                // twips
    bool any() const { return top || left || bottom || right || box; }
};

struct ParagraphFormat {
    enum class Align : std::uint8_t { Left, Right, Centre, Justify } align = Align::Left;
    int spaceAbove = 0, spaceBelow = 0, lineSpacing = 0;  // twips; lineSpacing 0: single
    int leftIndent = 0, rightIndent = 0, firstLineIndent = 0;  // twips; firstLineIndent may be < 0
    std::vector<TabStop> tabs;
    Borders borders;
    bool keepTogether = false;    // \keep
    bool noWrap = false;          // the paragraph is not wrapped (\keepn in a non-scrolling region is separate)
    bool rightToLeft = false;     // set by the reader for text in code pages 1255 and 1256
};

struct Paragraph {
    ParagraphFormat format;
    std::vector<Inline> inlines;
};

struct TableCell {
    std::vector<Paragraph> paragraphs;
};

struct Table {
    std::vector<int> columnWidths;  // twips
    int gapBetweenColumns = 0;      // twips
    int leftEdge = 0;               // twips
    bool autoSize = false;          // columns widen to their text
    std::vector<std::vector<TableCell>> rows;
};

using Block = std::variant<Paragraph, Table>;

// What a topic shows: its paragraphs and tables.
struct DecodedTopic {
    std::vector<Block> nonScrolling;       // the region fixed above the topic
    std::vector<Block> body;
    // "" when the topic decoded in full. Otherwise what is damaged, naming
    // the file ("jokes.hlp: |TOPIC: ..."); the blocks before it are kept.
    std::string damage;
};

struct Topic {
    std::uint32_t number = 0;       // position in the file, from 0
    std::uint32_t offset = 0;       // the topic's TOPICOFFSET (what |CONTEXT and |KWDATA lead to)
    std::string title;              // "" where the topic has none
    std::vector<std::string> entryMacros;  // the topic's "!" footnote macros, run when it is shown
    std::optional<std::uint32_t> browsePrevious, browseNext;  // topic numbers

    // The content of a topic in a HelpFile made by hand (tests, tools),
    // which decodeTopic hands out; made on first use. A file that
    // readHelpFile read leaves it unmade: its topics are decoded from the
    // file's records when asked for, and an empty content in each of a
    // large file's thousands of topics would cost 80 bytes a topic.
    DecodedTopic& handMade();
    // Null where none was made.
    const DecodedTopic* handMadeContent() const { return m_handMade.get(); }

    Topic() = default;
    Topic(std::uint32_t number, std::uint32_t offset, std::string title)
        : number(number), offset(offset), title(std::move(title)) {}
    Topic(const Topic& other);
    Topic& operator=(const Topic& other);
    Topic(Topic&&) noexcept = default;
    Topic& operator=(Topic&&) noexcept = default;
    ~Topic();

private:
    std::unique_ptr<DecodedTopic> m_handMade;
};

// Where a read file's topics are decoded from: its records, as the file
// stores them. Decoding one costs well under a millisecond; nothing of it
// is kept, so that memory holds the topics on screen only.
class TopicSource {
public:
    virtual ~TopicSource() = default;
    // `topic` is a topic number below HelpFile::topics.size().
    virtual DecodedTopic decode(std::uint32_t topic) const = 0;
};

// A window definition of |SYSTEM (3.1 and later): a secondary window that
// a link or macro names by `name` (">name"), or "main" for the main
// window's own. What the help project left unset is nullopt or empty.
struct Window {
    std::string type;             // "" or the window's type ("main", "secondary")
    std::string name;             // what links name, as the file writes it
    std::string caption;          // UTF-8; "" leaves the file's title
    // The place and size, in WinHelp's screen units: 0..1023 across the
    // screen's width and down its height, whatever its pixels.
    std::optional<int> x, y, width, height;
    bool maximized = false;       // the window opens maximized
    std::optional<Colour> background, nonScrollingBackground;  // of the body and of the non-scrolling region
    bool onTop = false;           // kept above other windows
};

struct HelpFile {
    enum class Version : std::uint8_t { WinHelp30, WinHelp31, WinHelp40 } version = Version::WinHelp40;
    std::string title;
    std::string copyright;
    std::optional<std::uint32_t> contentsTopic;  // topic number of the contents topic
    std::vector<std::string> startMacros;         // |SYSTEM's macros, run when the file opens
    std::vector<Window> windows;
    int codePage = 1252;            // from |SYSTEM's charset or LCID; text is already UTF-8
    std::optional<std::uint16_t> lcid;
    bool rightToLeft = false;       // code page 1255 or 1256

    std::vector<Font> fonts;
    std::vector<Topic> topics;      // in file order

    // Context hash -> topic number, from |CONTEXT (3.1, 4.0) or |CTXOMAP (3.0).
    std::map<std::uint32_t, std::uint32_t> contexts;
    // Keyword -> topic numbers, from |KWBTREE and |KWDATA; the A-keywords of
    // |AWBTREE/|AWDATA apart (used by ALink).
    std::map<std::string, std::vector<std::uint32_t>> keywords;
    std::map<std::string, std::vector<std::uint32_t>> aKeywords;

    // Internal files |bmN, by N, as their raw SHG/MRB bytes: views into the
    // file's bytes, which `fileBytes` holds (a hand-made file points them at
    // bytes of its own that outlive it).
    std::map<int, std::span<const std::uint8_t>> bitmaps;
    std::shared_ptr<const std::vector<std::uint8_t>> fileBytes;

    // Decodes topics for decodeTopic(); null in a HelpFile made by hand.
    // Shared, so that copies of a HelpFile share the file's bytes.
    std::shared_ptr<const TopicSource> source;

    // The topic a context string leads to, by WinHelp's hash of it.
    std::optional<std::uint32_t> topicForContext(std::string_view context) const;

    // Topic `topic`'s paragraphs and tables, decoded now (no cache: keep
    // what is shown). Never throws: a damaged record is named in
    // DecodedTopic::damage. Safe on several threads at once (a full-text
    // index may be built on one while the viewer shows topics).
    DecodedTopic decodeTopic(std::uint32_t topic) const;
};

// WinHelp's hash of a context string (case-insensitive).
std::uint32_t contextHash(std::string_view context);

}  // namespace help
