#pragma once
// Builds WinHelp files byte by byte for the reader's tests, from plain
// descriptions of a document and of how to store it: the version (3.0, 3.1,
// 4.0), LZ77 compression of |TOPIC, phrase compression (|Phrases of 3.0 or
// 3.1, or Hall's |PhrIndex and |PhrImage), the topic block size, and how
// full the B+ tree pages may get. Written from the format's public
// description, independently from the reader, so that the two check each
// other. It writes what a test asks for and does not judge whether a help
// compiler would have written it.
//
// Units: twips for the paragraph metrics (stored as half points, so give
// multiples of 10), half points for font sizes. Text is given as bytes in
// the file's code page: the builder does not convert it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tests/help/builder/ByteWriter.h"
#include "tests/help/builder/HelpContainer.h"

namespace hlpbuild {

enum class Version : std::uint8_t { WinHelp30, WinHelp31, WinHelp40 };
enum class TopicCompression : std::uint8_t { None, Lz77 };
enum class PhraseCompression : std::uint8_t { None, Phrases30, Phrases31Lz77, Hall };
enum class BlockSize : std::uint8_t { TwoKilobytes, FourKilobytes };

struct Options {
    Version version = Version::WinHelp40;
    TopicCompression compression = TopicCompression::None;
    PhraseCompression phrases = PhraseCompression::None;
    BlockSize blockSize = BlockSize::FourKilobytes;
    // The most entries a B+ tree page may hold (0: as many as fit); small
    // values give trees with index pages. The directory has its own.
    std::size_t treeEntriesPerPage = 0;
    std::size_t directoryEntriesPerPage = 0;
    // The phrases to use; empty: the builder picks words that repeat.
    std::vector<std::string> phraseList;
};

struct FontChoice {
    std::string face = "Arial";
    int halfPoints = 20;
    bool bold = false, italic = false, underline = false, strikeOut = false, doubleUnderline = false, smallCaps = false;
    std::uint8_t red = 0, green = 0, blue = 0;
    enum class Family : std::uint8_t { Unknown, Roman, Swiss, Modern, Script, Decorative } family = Family::Swiss;
};

// Jumps and popups name their target by context string: in this file (the
// builder hashes it, or in 3.0 looks up the topic number) or in `file`,
// optionally in a secondary `window` of that file.
struct LinkOutline {
    enum class Kind : std::uint8_t { Jump, Popup, Macro } kind = Kind::Jump;
    std::string target;
    std::string file, window;
    std::string macro;
    friend bool operator==(const LinkOutline&, const LinkOutline&) = default;
};

struct Run {
    std::string text;  // bytes in the file's code page, neither empty nor holding bytes 0..15
    std::uint16_t font = 0;
    std::optional<LinkOutline> link;
};

struct Picture {
    int bitmap = 0;  // N of |bmN
    enum class Placement : std::uint8_t { Inline, Left, Right } placement = Placement::Inline;
    std::optional<LinkOutline> link;
};

struct Break {};
struct TabMark {};

using Piece = std::variant<Run, Picture, Break, TabMark>;

struct TabStopOutline {
    enum class Kind : std::uint8_t { Left, Right, Centre } kind = Kind::Left;
    int position = 0;
    friend bool operator==(const TabStopOutline&, const TabStopOutline&) = default;
};

struct BorderOutline {
    bool box = false, top = false, left = false, bottom = false, right = false, thick = false, doubleLine = false;
    int width = 0;
    friend bool operator==(const BorderOutline&, const BorderOutline&) = default;
};

struct FormatOutline {
    enum class Align : std::uint8_t { Left, Right, Centre } align = Align::Left;
    int spaceAbove = 0, spaceBelow = 0, lineSpacing = 0;
    int leftIndent = 0, rightIndent = 0, firstLineIndent = 0;
    std::vector<TabStopOutline> tabs{};
    BorderOutline borders{};
    friend bool operator==(const FormatOutline&, const FormatOutline&) = default;
};

struct Para {
    FormatOutline format;
    std::vector<Piece> pieces;
};

// One cell's paragraphs share the cell's first paragraph's format.
struct TableOutline {
    std::vector<int> columnWidths;
    int gapBetweenColumns = 0;
    int leftEdge = 0;
    std::vector<std::vector<std::vector<Para>>> rows;  // rows[row][column] = paragraphs
};

using BlockOutline = std::variant<Para, TableOutline>;

struct TopicOutline {
    std::string title;
    std::vector<std::string> contexts;
    std::vector<std::string> keywords, aKeywords;
    std::vector<std::string> entryMacros;
    std::vector<BlockOutline> nonScrolling, body;
};

// A secondary window of |SYSTEM (3.1 and later). Places and sizes are in
// WinHelp's 0..1023 screen units; colours are 0x00RRGGBB. What is unset is
// written with its "valid" bit clear.
struct WindowOutline {
    std::string type, name, caption;  // cut to 9, 8 and 50 bytes
    std::optional<int> x, y, width, height;
    bool maximized = false;
    std::optional<std::uint32_t> background, nonScrollingBackground;
    bool onTop = false;
};

struct DocumentOutline {
    std::string title, copyright;
    std::optional<std::size_t> contentsTopic;  // index into topics
    std::vector<std::string> startMacros;
    std::optional<std::uint16_t> charset;      // |SYSTEM record 11
    std::optional<std::uint16_t> lcid;         // |SYSTEM record 9
    bool browseSequence = false;               // all topics, in order, in one browse sequence
    std::vector<WindowOutline> windows;        // |SYSTEM records 6
    std::vector<FontChoice> fonts;
    std::vector<TopicOutline> topics;
    std::map<int, Bytes> bitmaps;              // |bmN, as SHG/MRB bytes
};

// Where things went, for the helpers that damage a file on purpose.
struct BuiltLayout {
    ContainerLayout container;
    std::map<std::string, BTreeLayout> trees;    // by internal file name
    std::size_t topicBlockSize = 0;
    bool topicLz77 = false;
    std::vector<std::uint32_t> topicOffsets;     // each topic's TOPICOFFSET (3.0: TOPICPOS)
    // In files whose |TOPIC is not LZ77-compressed: where the first
    // phrase-encoded code of the text sits in the file (0 if none).
    std::size_t firstPhraseCodeAt = 0;
    std::size_t lz77BackReferences = 0;          // in |TOPIC, as written
};

struct BuiltFile {
    Bytes bytes;
    BuiltLayout layout;
};

// Throws std::invalid_argument for a combination the format cannot hold
// (LZ77, tables or a copyright in 3.0, Hall or A-keywords before 4.0, ...).
BuiltFile buildHelpFile(const DocumentOutline& document, const Options& options);

// The internal file name of picture N: "|bmN", or "bmN" in 3.0 files.
std::string bitmapFileName(Version version, int number);

}  // namespace hlpbuild
