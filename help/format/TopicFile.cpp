#include "help/format/TopicFile.h"

#include <algorithm>
#include <optional>
#include <string>

#include "help/format/ParagraphDecoder.h"
#include "help/format/TopicStream.h"

namespace help {

namespace {

constexpr std::size_t kLinkHeaderSize = 21;
constexpr std::uint32_t kNone = 0xFFFFFFFF;
constexpr std::uint32_t kCharactersPerBlock = 0x8000;  // TOPICOFFSET: block number above 15 bits of characters

struct TopicLink {
    std::uint8_t type = 0;
    std::uint32_t next = 0;
    Bytes linkData1;
    std::vector<std::uint8_t> linkData2;
};

std::vector<std::uint8_t> expandText(std::uint32_t expandedSize, Bytes stored, const PhraseTable* phrases) {
    if (expandedSize <= stored.size()) return {stored.begin(), stored.begin() + expandedSize};
    if (!phrases) return {stored.begin(), stored.end()};
    // One stored byte stands for at most a phrase and a space, or (Hall) 16 spaces.
    const std::size_t most = stored.size() * (std::max<std::size_t>(phrases->longest(), 16) + 1);
    if (expandedSize > most) {
        throw FormatError("|TOPIC: a record claims " + std::to_string(expandedSize) + " bytes of text from " +
                          std::to_string(stored.size()) + " phrase-compressed bytes");
    }
    return phrases->expand(stored, expandedSize);
}

TopicLink readLink(Bytes data, std::size_t at, std::uint32_t position, const PhraseTable* phrases) {
    const auto where = [&] { return "|TOPIC: the record at TOPICPOS " + std::to_string(position); };
    if (data.size() - at < kLinkHeaderSize) throw FormatError(where() + " is cut short by the end of |TOPIC");
    ByteReader header(data.subspan(at, kLinkHeaderSize), "|TOPIC");
    const std::uint32_t blockSize = header.u32();
    const std::uint32_t dataLen2 = header.u32();
    header.skip(4);  // the previous record
    TopicLink link;
    link.next = header.u32();
    const std::uint32_t dataLen1 = header.u32();
    link.type = header.u8();
    if (dataLen1 < kLinkHeaderSize || blockSize < dataLen1) {
        throw FormatError(where() + " has sizes that do not fit together (" + std::to_string(blockSize) + " bytes, " +
                          std::to_string(dataLen1) + " of formatting)");
    }
    if (blockSize > data.size() - at) {
        throw FormatError(where() + " claims " + std::to_string(blockSize) + " bytes, past the end of |TOPIC");
    }
    link.linkData1 = data.subspan(at + kLinkHeaderSize, dataLen1 - kLinkHeaderSize);
    link.linkData2 = expandText(dataLen2, data.subspan(at + dataLen1, blockSize - dataLen1), phrases);
    return link;
}

std::vector<std::string> nulSeparated(const std::vector<std::uint8_t>& text) {
    std::vector<std::string> strings;
    ByteReader reader(text, "a topic header");
    while (!reader.atEnd()) strings.push_back(reader.stringz());
    return strings;
}

class TopicBuilder {
public:
    TopicBuilder(const TopicContext& context, TopicsRead& out)
        : m_context(context), m_out(out),
          m_paragraphs{context.text, context.fonts.twipsPerUnit, context.windows, context.rightToLeft} {}

    void header(const TopicLink& link, std::uint32_t position, std::uint32_t offset, const TopicStream& stream) {
        ByteReader header(link.linkData1, "a topic header");
        header.skip(4);  // the topic's size
        RawBrowse browse;
        browse.previous = header.u32();
        browse.next = header.u32();
        m_scrollStart.reset();
        if (m_context.system.minor > 16) {
            header.skip(4);  // the topic's number
            const std::uint32_t nonScrolling = header.u32();
            const std::uint32_t scrolling = header.u32();
            if (nonScrolling != kNone) m_scrollStart = stream.find(scrolling);
        }
        Topic topic;
        topic.number = static_cast<std::uint32_t>(m_out.topics.size());
        topic.offset = offset;
        const std::vector<std::string> strings = nulSeparated(link.linkData2);
        if (!strings.empty()) topic.title = m_context.text.toUtf8(strings.front());
        for (std::size_t i = 1; i < strings.size(); ++i) {
            if (!strings[i].empty()) topic.entryMacros.push_back(m_context.text.toUtf8(strings[i]));
        }
        m_out.topics.push_back(std::move(topic));
        m_out.headerPositions.push_back(position);
        m_out.browse.push_back(browse);
    }

    std::uint16_t display(const TopicLink& link, std::size_t at) {
        DisplayRecord record = decodeDisplayRecord(link.type, link.linkData1, link.linkData2, m_paragraphs);
        if (m_out.topics.empty()) return record.characterCount;  // text before the first topic has no place to go
        Topic& topic = m_out.topics.back();
        auto& region = m_scrollStart && at < *m_scrollStart ? topic.nonScrolling : topic.body;
        for (auto& block : record.blocks) region.push_back(std::move(block));
        return record.characterCount;
    }

private:
    const TopicContext& m_context;
    TopicsRead& m_out;
    ParagraphContext m_paragraphs;
    std::optional<std::size_t> m_scrollStart;
};

}  // namespace

TopicsRead readTopicFile(Bytes file, const TopicContext& context) {
    const TopicStream stream(file, context.system);
    const bool winHelp30 = context.system.minor <= 16;
    TopicsRead out;
    TopicBuilder builder(context, out);

    // Phrases let a few bytes stand for many; what all records expand to
    // together is held to a multiple of the topic data, so that a file
    // whose records all name its longest phrase cannot fill the memory.
    const std::size_t textBudget = 16 * stream.data().size() + (1u << 20);
    std::size_t textSoFar = 0;
    std::uint32_t position = stream.firstLink();
    std::optional<std::size_t> previousAt;
    std::uint32_t block = kNone;
    std::uint32_t characters = 0;
    for (;;) {
        const auto at = stream.find(position);
        if (!at) {
            throw FormatError("|TOPIC: a record at TOPICPOS " + std::to_string(position) +
                              " lies outside its blocks (" + std::to_string(file.size()) + " bytes)");
        }
        // Records follow one another forwards: a chain that turns back would loop.
        if (previousAt && *at <= *previousAt) {
            throw FormatError("|TOPIC: the record chain leads backwards, to TOPICPOS " + std::to_string(position));
        }
        previousAt = at;
        const TopicLink link = readLink(stream.data(), *at, position, context.phrases);
        textSoFar += link.linkData2.size();
        if (textSoFar > textBudget) {
            throw FormatError("|TOPIC: its text expands to more than " + std::to_string(textBudget) + " bytes from " +
                              std::to_string(stream.data().size()) + " bytes of records");
        }
        if (stream.blockOf(position) != block) {
            block = stream.blockOf(position);
            characters = 0;
        }
        const std::uint32_t offset = winHelp30 ? position : block * kCharactersPerBlock + characters;
        out.endOffset = offset;
        // The chain's last record closes it and holds nothing to show. 3.1
        // and later mark it with a next of 0 or -1; 3.0's help compiler
        // lets it step to the end of |TOPIC, and ends with an empty topic
        // header there.
        if (link.next == 0 || link.next == kNone) break;
        const bool last30 = winHelp30 && std::uint64_t{position} + link.next == file.size();
        if (last30 && link.type == kTopicHeader) break;
        switch (link.type) {
        case kTopicHeader: builder.header(link, position, offset, stream); break;
        case kDisplay30:
        case kDisplay:
        case kTable: characters += builder.display(link, *at); break;
        default: break;  // other record types carry nothing shown
        }
        if (last30) break;
        position = winHelp30 ? position + link.next : link.next;
    }
    return out;
}

}  // namespace help
