#include "help/format/TopicFile.h"

#include <algorithm>
#include <string>

#include "help/format/ParagraphDecoder.h"

namespace help {

namespace {

constexpr std::size_t kLinkHeaderSize = 21;
constexpr std::uint32_t kNone = 0xFFFFFFFF;
constexpr std::uint32_t kCharactersPerBlock = 0x8000;  // TOPICOFFSET: block number above 15 bits of characters

struct TopicLink {
    std::uint8_t type = 0;
    std::uint32_t next = 0;
    std::uint32_t dataLen2 = 0;
    std::vector<std::uint8_t> bytes;  // the whole record
    std::size_t dataLen1 = 0;

    Bytes linkData1() const { return Bytes(bytes).subspan(kLinkHeaderSize, dataLen1 - kLinkHeaderSize); }
    Bytes storedText() const { return Bytes(bytes).subspan(dataLen1); }
};

TopicLink readLink(const TopicStream& stream, std::uint32_t position) {
    auto bytes = stream.record(position);
    if (!bytes) {
        throw FormatError("|TOPIC: a record at TOPICPOS " + std::to_string(position) + " lies outside its blocks (" +
                          std::to_string(stream.storedSize()) + " bytes)");
    }
    ByteReader header(*bytes, "|TOPIC");
    TopicLink link;
    const std::uint32_t blockSize = header.u32();
    link.dataLen2 = header.u32();
    header.skip(4);  // the previous record
    link.next = header.u32();
    const std::uint32_t dataLen1 = header.u32();
    link.type = header.u8();
    if (dataLen1 < kLinkHeaderSize || blockSize < dataLen1) {
        throw FormatError("|TOPIC: the record at TOPICPOS " + std::to_string(position) +
                          " has sizes that do not fit together (" + std::to_string(blockSize) + " bytes, " +
                          std::to_string(dataLen1) + " of formatting)");
    }
    link.dataLen1 = dataLen1;
    link.bytes = std::move(*bytes);
    return link;
}

// Phrases let a few bytes stand for many. What records expand to together
// is held to a budget, a multiple of what they store, checked before each
// record is expanded, so that records that all name the longest phrase
// cannot fill the memory. `what` names the text in the message.
class TextBudget {
public:
    explicit TextBudget(std::string what) : m_what(std::move(what)) {}
    void store(std::size_t bytes) { m_limit += 16 * bytes; }
    void spend(std::size_t bytes) {
        m_spent += bytes;
        if (m_spent > m_limit) {
            throw FormatError("|TOPIC: " + m_what + " expands to more than " + std::to_string(m_limit) + " bytes");
        }
    }

private:
    std::string m_what;
    std::size_t m_limit = 1u << 20;
    std::size_t m_spent = 0;
};

std::vector<std::uint8_t> expandText(const TopicLink& link, const PhraseTable* phrases, TextBudget& budget) {
    const Bytes stored = link.storedText();
    if (link.dataLen2 <= stored.size()) return {stored.begin(), stored.begin() + link.dataLen2};
    if (!phrases) return {stored.begin(), stored.end()};
    // One stored byte stands for at most a phrase and a space, or (Hall) 16 spaces.
    const std::size_t most = stored.size() * (std::max<std::size_t>(phrases->longest(), 16) + 1);
    if (link.dataLen2 > most) {
        throw FormatError("|TOPIC: a record claims " + std::to_string(link.dataLen2) + " bytes of text from " +
                          std::to_string(stored.size()) + " phrase-compressed bytes");
    }
    budget.spend(link.dataLen2);
    return phrases->expand(stored, link.dataLen2);
}

// Empty strings are kept, so that the first entry is the title even when the title is empty.
std::vector<std::string> nulSeparated(const std::vector<std::uint8_t>& text) {
    std::vector<std::string> strings;
    ByteReader reader(text, "a topic header");
    while (!reader.atEnd()) strings.push_back(reader.stringz());
    return strings;
}

// What a display record adds to TOPICOFFSETs, read from the front of its
// formatting without decoding the rest.
std::uint16_t characterCount(const TopicLink& link) {
    if (link.type != kDisplay && link.type != kTable) return 0;
    ByteReader format(link.linkData1(), "a |TOPIC record's formatting");
    format.compressedS32();  // the record's expanded size
    return format.compressedU16();
}

// Steps along the chain of records from `position`, checking that it runs
// forwards and ends, and calls `visit(position, link)` for each record that
// holds something; stops where `visit` returns false.
template <typename Visit>
void walkChain(const TopicStream& stream, bool winHelp30, std::uint32_t position, const Visit& visit) {
    std::optional<std::uint32_t> previous;
    for (;;) {
        const TopicLink link = readLink(stream, position);
        // Records follow one another forwards: a chain that turns back would loop.
        if (previous && position <= *previous) {
            throw FormatError("|TOPIC: the record chain leads backwards, to TOPICPOS " + std::to_string(position));
        }
        previous = position;
        // The chain's last record closes it and holds nothing to show. 3.1
        // and later mark it with a next of 0 or -1; 3.0's help compiler
        // lets it step to the end of |TOPIC, and ends with an empty topic
        // header there.
        if (link.next == 0 || link.next == kNone) {
            visit(position, link, true);
            return;
        }
        const bool last30 = winHelp30 && std::uint64_t{position} + link.next == stream.storedSize();
        if (!visit(position, link, last30 && link.type == kTopicHeader) || last30) return;
        position = winHelp30 ? position + link.next : link.next;
    }
}

}  // namespace

TopicsRead readTopicFile(const TopicStream& stream, const SystemInfo& system, const PhraseTable* phrases,
                         const TextDecoder& text) {
    const bool winHelp30 = system.minor <= 16;
    TopicsRead out;
    std::uint32_t block = kNone;
    std::uint32_t characters = 0;
    TextBudget budget("the text of its topics' headers");
    budget.store(stream.storedSize());
    walkChain(stream, winHelp30, stream.firstLink(), [&](std::uint32_t position, const TopicLink& link, bool closing) {
        if (stream.blockOf(position) != block) {
            block = stream.blockOf(position);
            characters = 0;
        }
        const std::uint32_t offset = winHelp30 ? position : block * kCharactersPerBlock + characters;
        out.endOffset = offset;
        if (closing) return false;
        if (link.type == kTopicHeader) {
            ByteReader header(link.linkData1(), "a topic header");
            header.skip(4);  // the topic's size
            RawBrowse browse;
            browse.previous = header.u32();
            browse.next = header.u32();
            std::optional<std::uint32_t> scrollStart;
            if (!winHelp30) {
                header.skip(4);  // the topic's number
                const std::uint32_t nonScrolling = header.u32();
                const std::uint32_t scrollingAt = header.u32();
                if (nonScrolling != kNone) scrollStart = scrollingAt;
            }
            const std::vector<std::uint8_t> expanded = expandText(link, phrases, budget);
            Topic topic;
            topic.number = static_cast<std::uint32_t>(out.topics.size());
            topic.offset = offset;
            const std::vector<std::string> strings = nulSeparated(expanded);
            if (!strings.empty()) topic.title = text.toUtf8(strings.front());
            for (std::size_t i = 1; i < strings.size(); ++i) {
                if (!strings[i].empty()) topic.entryMacros.push_back(text.toUtf8(strings[i]));
            }
            out.topics.push_back(std::move(topic));
            out.headerPositions.push_back(position);
            out.scrollStarts.push_back(scrollStart);
            out.browse.push_back(browse);
        }
        characters += characterCount(link);
        return true;
    });
    // Kept for as long as the file is open: without the room that growing
    // them left (up to half of what they hold).
    out.topics.shrink_to_fit();
    out.headerPositions.shrink_to_fit();
    out.scrollStarts.shrink_to_fit();
    out.browse.shrink_to_fit();
    return out;
}

TopicRecords::TopicRecords(Setup setup)
    : m_setup(std::move(setup)), m_stream(m_setup.topic, m_setup.system) {}

void TopicRecords::setTopics(std::vector<std::uint32_t> headerPositions,
                             std::vector<std::optional<std::uint32_t>> scrollStarts,
                             std::vector<std::optional<std::uint32_t>> topicOfNumber) {
    m_headerPositions = std::move(headerPositions);
    m_scrollStarts = std::move(scrollStarts);
    m_topicOfNumber = std::move(topicOfNumber);
}

namespace {

template <typename Visit>
void forEachLink(std::vector<Block>& blocks, const Visit& visit) {
    const auto inParagraph = [&](Paragraph& paragraph) {
        for (auto& item : paragraph.inlines) {
            if (auto* run = std::get_if<TextRun>(&item); run && run->link) visit(*run->link);
            if (auto* picture = std::get_if<PictureRef>(&item); picture && picture->link) visit(*picture->link);
        }
    };
    for (auto& block : blocks) {
        if (auto* paragraph = std::get_if<Paragraph>(&block)) inParagraph(*paragraph);
        if (auto* table = std::get_if<Table>(&block)) {
            for (auto& row : table->rows) {
                for (auto& cell : row) {
                    for (auto& paragraph : cell.paragraphs) inParagraph(paragraph);
                }
            }
        }
    }
}

}  // namespace

DecodedTopic TopicRecords::decode(std::uint32_t topic) const {
    DecodedTopic content;
    if (topic >= m_headerPositions.size()) return content;
    const bool winHelp30 = m_setup.system.minor <= 16;
    // A converter of its own, so that topics may be decoded on several
    // threads at once: a double-byte page's converter keeps state.
    const TextDecoder text(m_setup.codePage);
    const ParagraphContext paragraphs{text, m_setup.twipsPerUnit, m_setup.windows, m_setup.rightToLeft};
    const std::optional<std::uint32_t> scrollStart = m_scrollStarts[topic];
    TextBudget budget("the text of topic " + std::to_string(topic));
    try {
        walkChain(m_stream, winHelp30, m_headerPositions[topic], [&](std::uint32_t position, const TopicLink& link, bool closing) {
            if (closing) return false;
            if (link.type == kTopicHeader) return position == m_headerPositions[topic];
            if (link.type != kDisplay30 && link.type != kDisplay && link.type != kTable) return true;
            budget.store(link.bytes.size());
            const std::vector<std::uint8_t> text = expandText(link, phrases(), budget);
            DisplayRecord record = decodeDisplayRecord(link.type, link.linkData1(), text, paragraphs);
            auto& region = scrollStart && position < *scrollStart ? content.nonScrolling : content.body;
            for (auto& block : record.blocks) region.push_back(std::move(block));
            return true;
        });
    } catch (const FormatError& error) {
        content.damage = m_setup.name + ": " + error.what();
    }
    if (winHelp30) {
        const auto resolve = [&](Link& link) {
            if (!link.topicNumber) return;
            link.topicNumber = *link.topicNumber < m_topicOfNumber.size() ? m_topicOfNumber[*link.topicNumber] : std::nullopt;
        };
        forEachLink(content.nonScrolling, resolve);
        forEachLink(content.body, resolve);
    }
    return content;
}

}  // namespace help
