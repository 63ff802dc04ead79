/*
 * Turns the bytes of a help file into a HelpFile. readHelpFile loads them, and parseHelpFile runs
 * parse, rethrowing a FormatError as a BadHelpFile that names the file. parse works in a fixed
 * order: |SYSTEM for version and code page, then fonts, then the topic list, which the maps need
 * to turn offsets or numbers into topic indexes. WinHelp 3.0 files go through mapByNumbers, later
 * ones through mapByOffsets. The topics' content stays in the records, which become the HelpFile's
 * source and decode it on request.
 */
#include "help/format/HelpReader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "help/format/CodePages.h"
#include "help/format/ContextMaps.h"
#include "help/format/FontFile.h"
#include "help/format/InternalFiles.h"
#include "help/format/Keywords.h"
#include "help/format/Phrases.h"
#include "help/format/SystemFile.h"
#include "help/format/TopicFile.h"

namespace help {

namespace {

// "No topic" in the maps and browse links. containing() tests for it before the range check, which
// would otherwise report it as damage.
constexpr std::uint32_t kNone = 0xFFFFFFFF;
constexpr std::uint32_t kNone16 = 0xFFFF;  // WinHelp 3.0's "no browse neighbour"

// Finds topics by the places the file's maps give: a TOPICOFFSET (3.1 and
// later) may point into a topic, and leads to the topic it is in. A place
// past the end of |TOPIC is damage.
class TopicPlaces {
public:
    TopicPlaces(const std::vector<Topic>& topics, std::uint32_t end) : m_end(end) {
        for (const auto& topic : topics) m_starts.push_back(topic.offset);
    }
    // Returns the index of the last topic starting at or before `place`, nullopt for kNone or a
    // place ahead of the first topic. `what` is used only in the error message.
    std::optional<std::uint32_t> containing(std::uint32_t place, std::string_view what) const {
        if (place == kNone) return std::nullopt;
        if (place > m_end) {
            throw FormatError(std::string(what) + " leads to topic offset " + std::to_string(place) +
                              ", past the end of |TOPIC (" + std::to_string(m_end) + ")");
        }
        // upper_bound finds the first start beyond `place`, and the topic before it holds the
        // place. With starts 0, 100, 250, place 100 stops at index 2 and gives topic 1; place 99
        // gives topic 0.
        const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), place);
        if (after == m_starts.begin()) return std::nullopt;
        return static_cast<std::uint32_t>(std::distance(m_starts.begin(), after) - 1);
    }

private:
    std::vector<std::uint32_t> m_starts;  // non-decreasing: topics are in file order
    std::uint32_t m_end;
};

// Maps each keyword, as UTF-8, to its topics in the order first met. Either file missing gives an
// empty index.
std::map<std::string, std::vector<std::uint32_t>> keywordIndex(const InternalFiles& files, const std::string& tree,
                                                               const std::string& data, const TopicPlaces& places,
                                                               const TextDecoder& text) {
    std::map<std::string, std::vector<std::uint32_t>> index;
    const auto btree = files.find(tree);
    const auto offsets = files.find(data);
    if (!btree || !offsets) return index;
    for (const auto& entry : readKeywords(*btree, *offsets, tree)) {
        // Creates the entry even if none of its offsets leads to a topic. Keywords that convert to
        // the same UTF-8 share one entry.
        auto& topics = index[text.toUtf8(entry.keyword)];
        for (const std::uint32_t offset : entry.offsets) {
            const auto topic = places.containing(offset, tree + " keyword \"" + entry.keyword + "\"");
            // Several offsets may fall inside one topic, which is listed once per keyword.
            if (topic && std::find(topics.begin(), topics.end(), *topic) == topics.end()) topics.push_back(*topic);
        }
    }
    return index;
}

// WinHelp 3.1 and later name topics by TOPICOFFSET.
void mapByOffsets(HelpFile& help, const InternalFiles& files, const SystemInfo& system, const TopicsRead& read,
                  const TextDecoder& text) {
    const TopicPlaces places(help.topics, read.endOffset);
    if (const auto context = files.find("|CONTEXT")) {
        for (const auto& [hash, offset] : readContextFile(*context)) {
            // emplace keeps the first topic when a hash comes up twice.
            if (const auto topic = places.containing(offset, "|CONTEXT")) help.contexts.emplace(hash, *topic);
        }
    }
    if (const auto titles = files.find("|TTLBTREE")) {
        for (const auto& [offset, title] : readTitles(*titles)) {
            const auto topic = places.containing(offset, "|TTLBTREE");
            // Only fills gaps: a title the topic already has wins over the one in |TTLBTREE.
            if (topic && help.topics[*topic].title.empty()) help.topics[*topic].title = text.toUtf8(title);
        }
    }
    if (system.contentsOffset) help.contentsTopic = places.containing(*system.contentsOffset, "|SYSTEM's contents topic");
    // read.browse is parallel to help.topics: entry i belongs to topic i.
    for (std::size_t i = 0; i < help.topics.size(); ++i) {
        const std::string what = "the browse sequence of topic " + std::to_string(i);
        help.topics[i].browsePrevious = places.containing(read.browse[i].previous, what);
        help.topics[i].browseNext = places.containing(read.browse[i].next, what);
    }
    help.keywords = keywordIndex(files, "|KWBTREE", "|KWDATA", places, text);
    help.aKeywords = keywordIndex(files, "|AWBTREE", "|AWDATA", places, text);
}

// WinHelp 3.0 names topics by number, through |TOMAP. Returns the topic
// each number leads to, for the links in the topics' records.
std::vector<std::optional<std::uint32_t>> mapByNumbers(HelpFile& help, const InternalFiles& files,
                                                       const TopicsRead& read, const TextDecoder& text) {
    // Topic numbers are resolved in two steps: |TOMAP gives a header position, and this map gives
    // the index of the topic whose header is there. With |TOMAP 500, 120 and headers at 120, 500,
    // number 0 leads to topic 1.
    std::map<std::uint32_t, std::uint32_t> byPosition;
    for (std::size_t i = 0; i < read.headerPositions.size(); ++i) {
        byPosition.emplace(read.headerPositions[i], static_cast<std::uint32_t>(i));
    }
    std::vector<std::uint32_t> tomap;
    if (const auto file = files.find("|TOMAP")) tomap = readTopicMap(*file);
    // A number past |TOMAP, or a position where no header was read, gives nullopt rather than an
    // error.
    const auto topicOfNumber = [&](std::uint32_t number) -> std::optional<std::uint32_t> {
        if (number >= tomap.size()) return std::nullopt;
        const auto found = byPosition.find(tomap[number]);
        if (found == byPosition.end()) return std::nullopt;
        return found->second;
    };
    const TopicPlaces places(help.topics, read.endOffset);
    if (const auto file = files.find("|CTXOMAP")) {
        for (const auto& [id, position] : readContextMap(*file)) {
            if (const auto topic = places.containing(position, "|CTXOMAP")) help.contexts.emplace(id, *topic);
        }
    }
    // Topic number 0 is the contents topic, which need not be the first in the file.
    if (!tomap.empty()) help.contentsTopic = topicOfNumber(0);
    for (std::size_t i = 0; i < help.topics.size(); ++i) {
        // Both "none" values are tested before the lookup, as 0xFFFF could otherwise be taken for
        // a real number in a large |TOMAP.
        const auto neighbour = [&](std::uint32_t number) {
            return number == kNone || number == kNone16 ? std::nullopt : topicOfNumber(number);
        };
        help.topics[i].browsePrevious = neighbour(read.browse[i].previous);
        help.topics[i].browseNext = neighbour(read.browse[i].next);
    }
    help.keywords = keywordIndex(files, "|KWBTREE", "|KWDATA", places, text);
    std::vector<std::optional<std::uint32_t>> topics;
    topics.reserve(tomap.size());
    for (std::uint32_t number = 0; number < tomap.size(); ++number) topics.push_back(topicOfNumber(number));
    return topics;
}

// Pictures are internal files |bmN (bmN in WinHelp 3.0), kept as views of the file's bytes.
void collectBitmaps(HelpFile& help, const InternalFiles& files) {
    for (const auto& [name, data] : files.all()) {
        // The index where the number starts, not a count of digits; 0 means the name has no
        // picture prefix.
        const std::size_t digits = name.rfind("bm", 0) == 0 ? 2 : name.rfind("|bm", 0) == 0 ? 3 : 0;
        // At most six digits pass, so stoi below can't overflow an int.
        if (digits == 0 || name.size() == digits || name.size() > digits + 6) continue;
        if (!std::all_of(name.begin() + static_cast<std::ptrdiff_t>(digits), name.end(),
                         [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        help.bitmaps[std::stoi(name.substr(digits))] = data;
    }
}

// |Phrases is preferred. The other form needs both of its files, and a file with neither gives
// nullopt.
std::optional<PhraseTable> phraseTable(const InternalFiles& files, const SystemInfo& system) {
    if (const auto phrases = files.find("|Phrases")) return PhraseTable::fromPhrases(*phrases, system.minor > 16);
    const auto index = files.find("|PhrIndex");
    const auto image = files.find("|PhrImage");
    if (index && image) return PhraseTable::fromHall(*index, *image);
    return std::nullopt;
}

// The InternalFiles and the picture views point into `bytes`. Moving the shared_ptr at the end
// leaves the vector where it is, so the views stay valid as long as fileBytes holds it.
HelpFile parse(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string_view name) {
    const InternalFiles files(*bytes);
    const SystemInfo system = readSystemFile(files.require("|SYSTEM"));
    HelpFile help;
    help.version = system.version;
    help.lcid = system.lcid;
    const int codePage = codePageFor(system.charset, system.lcid);
    const TextDecoder text(codePage);
    // Taken from the decoder, not from codePageFor, since the decoder may have fallen back to
    // 1252.
    help.codePage = text.codePage();
    help.rightToLeft = isRightToLeft(help.codePage);
    help.title = text.toUtf8(system.title);
    help.copyright = text.toUtf8(system.copyright);
    for (const auto& macro : system.macros) help.startMacros.push_back(text.toUtf8(macro));
    help.windows = system.windows;
    for (auto& window : help.windows) window.caption = text.toUtf8(window.caption);

    FontTable fonts;
    // Read before the records are set up, because they need the table's twipsPerUnit. Without
    // |FONT the FontTable defaults stand.
    if (const auto font = files.find("|FONT")) fonts = readFontFile(*font, text);
    help.fonts = fonts.fonts;

    auto records = std::make_shared<TopicRecords>(TopicRecords::Setup{
        bytes, files.require("|TOPIC"), system, phraseTable(files, system), codePage, fonts.twipsPerUnit, help.windows,
        help.rightToLeft, std::string(name)});
    TopicsRead read = readTopicFile(records->stream(), system, records->phrases(), text);
    help.topics = std::move(read.topics);

    std::vector<std::optional<std::uint32_t>> topicOfNumber;
    if (system.version == HelpFile::Version::WinHelp30) {
        topicOfNumber = mapByNumbers(help, files, read, text);
    } else {
        mapByOffsets(help, files, system, read, text);
    }
    // Has to come after the mapping, which still reads headerPositions and produces topicOfNumber,
    // and before the records become `source`, which is a pointer to const.
    records->setTopics(std::move(read.headerPositions), std::move(read.scrollStarts), std::move(topicOfNumber));
    help.source = std::move(records);
    // Where the maps name no contents topic, the first topic serves.
    if (!help.contentsTopic && !help.topics.empty()) help.contentsTopic = 0;
    collectBitmaps(help, files);
    help.fileBytes = std::move(bytes);
    return help;
}

}  // namespace

HelpFile parseHelpFile(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string_view name) {
    try {
        return parse(std::move(bytes), name);
    } catch (const FormatError& error) {
        throw BadHelpFile(std::string(name) + ": " + error.what());
    }
}

// Copies the bytes, so the HelpFile doesn't depend on the caller's buffer.
HelpFile parseHelpFile(std::span<const std::uint8_t> bytes, std::string_view name) {
    return parseHelpFile(std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end()), name);
}

HelpFile readHelpFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw BadHelpFile(path.string() + ": cannot open it (" + std::strerror(errno) + ")");
    // Read into a vector of the file's size, in chunks: one grown byte by
    // byte would take twice the time and keep up to twice the file. What is
    // no regular file (a pipe) has no size to know, and grows as it comes.
    auto bytes = std::make_shared<std::vector<std::uint8_t>>();
    // With an error_code, file_size reports failure instead of throwing; the reserve is then
    // skipped.
    std::error_code noSize;
    const auto size = std::filesystem::file_size(path, noSize);
    if (!noSize) bytes->reserve(size);
    std::array<char, 65536> chunk;
    // The last, short read fails but still delivers bytes, hence the gcount test. A file of 70000
    // bytes comes as 65536, then 4464, then 0, which ends the loop.
    while (file.read(chunk.data(), chunk.size()) || file.gcount() > 0)
        bytes->insert(bytes->end(), chunk.begin(), chunk.begin() + file.gcount());
    // The loop also ends on a read error; bad() tells that from the normal end of the file.
    if (file.bad()) throw BadHelpFile(path.string() + ": cannot read it (" + std::strerror(errno) + ")");
    return parseHelpFile(std::move(bytes), path.string());
}

}  // namespace help
