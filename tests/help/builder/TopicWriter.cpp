/*
 * Turns topic plans into the bytes of |TOPIC. The records refer to each other by position, and
 * under LZ77 the positions depend on how well the records compress, which in turn depends on the
 * positions in them. So every record is first built at its final length with placeholder fields,
 * then placed, filled in and assembled, and the round is repeated with smaller budgets while a
 * block overflows. The list of links is the shared state: placing writes positions into it, and
 * filling the fields reads them, so that order must be kept.
 */
#include "tests/help/builder/TopicWriter.h"

#include <stdexcept>

#include "tests/help/builder/TopicBlocks.h"

namespace hlpbuild {
namespace {

// Five 32-bit fields and the type byte, as serialize() writes them: 5 * 4 + 1 = 21.
constexpr std::size_t kLinkHeaderSize = 21;
constexpr std::uint8_t kTopicHeaderType = 0x02;
constexpr std::int32_t kNone = -1;

struct Link {
    std::uint8_t type = 0;
    Bytes linkData1;
    Bytes stored;                // LinkData2 as stored
    std::uint32_t dataLen2 = 0;  // LinkData2 expanded
    std::uint32_t characters = 0;
    std::size_t topic = 0;
    // End marks the closing record. It has the same type byte as a topic header but belongs to no
    // topic, so the role is what tells the two apart.
    enum class Role : std::uint8_t { Header, NonScrolling, Scrolling, End } role = Role::Header;
    std::int32_t previous = kNone, next = kNone;
    // From the layout:
    Placement placement;
    std::uint32_t position = 0, topicOffset = 0;

    std::size_t blockSizeField() const { return kLinkHeaderSize + linkData1.size() + stored.size(); }

    // The first field is the length of the whole record and the fifth is where LinkData2 starts in
    // it. With a 28-byte topic header as LinkData1 that start is 21 + 28 = 49.
    Bytes serialize() const {
        Bytes out;
        ByteWriter w(out);
        w.u32(static_cast<std::uint32_t>(blockSizeField()));
        w.u32(dataLen2);
        w.i32(previous);
        w.i32(next);
        w.u32(static_cast<std::uint32_t>(kLinkHeaderSize + linkData1.size()));
        w.u8(type);
        w.bytes(linkData1);
        w.bytes(stored);
        return out;
    }
};

class TopicLinks {
public:
    TopicLinks(const std::vector<TopicPlan>& topics, const TopicFormat& format) : m_topics(topics), m_format(format) {
        for (std::size_t t = 0; t < topics.size(); ++t) {
            // A header's text is the title followed by the entry macros, each with a NUL in front,
            // so a topic without macros has no NUL at all.
            std::string headerText = topics[t].title;
            for (const std::string& macro : topics[t].entryMacros) headerText += '\0' + macro;
            // The zeros hold the place of the fields fillHeader() writes later. They must have the
            // final size, or records would change length after they had been placed.
            add(kTopicHeaderType, Bytes(headerSize(), 0), headerText, 0, t, Link::Role::Header);
            for (const TextRecord& record : topics[t].nonScrolling)
                add(record.type, record.linkData1, record.linkData2, record.characters, t, Link::Role::NonScrolling);
            for (const TextRecord& record : topics[t].body)
                add(record.type, record.linkData1, record.linkData2, record.characters, t, Link::Role::Scrolling);
        }
        // The closing record takes the index one past the last topic, so header(t + 1) finds it as
        // the last topic's successor.
        add(kTopicHeaderType, Bytes(headerSize(), 0), "", 0, topics.size(), Link::Role::End);
    }

    TopicFile write() {
        AssembledTopic assembled;
        std::vector<std::size_t> budgets;
        // Budgets carry over from round to round and only shrink, and each round starts from the
        // positions the last one filled in. The limit of 64 turns a layout that keeps overflowing
        // into an exception.
        for (int round = 0; round < 64; ++round) {
            const std::vector<Bytes> records = serialized();
            const std::vector<Placement> placements =
                m_format.lz77 ? placeCompressed(records, m_format.blockSize, budgets) : placeContinuous(records, m_format.blockSize);
            place(placements);
            fillFields();
            const std::vector<Bytes> filled = serialized();
            assembled = assembleBlocks(filled, placements, blockHeaders(blockCount(filled, placements, m_format.blockSize, m_format.lz77)),
                                       m_format.blockSize, m_format.lz77);
            bool fits = true;
            for (std::size_t k = 0; k < assembled.overflow.size(); ++k) {
                if (assembled.overflow[k] == 0) continue;
                // Filled-in positions compressed worse than the placeholders
                // did: give that block less and lay out again.
                budgets.resize(std::max(budgets.size(), k + 1), m_format.blockSize - kTopicBlockHeaderSize);
                // Takes 16 bytes more than the overflow to leave some slack: a 4096-byte block
                // that overflowed by 10 goes from 4084 to 4058. The min keeps the unsigned budget
                // from wrapping below 0.
                budgets[k] -= std::min(budgets[k], assembled.overflow[k] + 16);
                fits = false;
            }
            if (fits) return result(std::move(assembled));
        }
        throw std::logic_error("|TOPIC layout did not settle");
    }

private:
    std::size_t headerSize() const { return m_format.version == Version::WinHelp30 ? 12 : 28; }
    bool v30() const { return m_format.version == Version::WinHelp30; }

    void add(std::uint8_t type, Bytes linkData1, const std::string& text, std::uint32_t characters, std::size_t topic, Link::Role role) {
        Link link;
        link.type = type;
        link.linkData1 = std::move(linkData1);
        link.dataLen2 = static_cast<std::uint32_t>(text.size());
        Bytes encoded = m_format.encodeText(text);
        // The encoded text is kept only when it is shorter; a tie keeps the plain text. A stored
        // size below dataLen2 therefore means phrase-compressed, which firstPhraseCodeAt() relies
        // on.
        link.stored = encoded.size() < text.size() ? std::move(encoded) : Bytes(text.begin(), text.end());
        link.characters = characters;
        link.topic = topic;
        link.role = role;
        m_links.push_back(std::move(link));
    }

    std::vector<Bytes> serialized() const {
        std::vector<Bytes> records;
        for (const Link& link : m_links) records.push_back(link.serialize());
        return records;
    }

    // Offset 100 in block 2 is 2 * 16384 + 12 + 100 = 32880 whatever the block size, but 4208 in a
    // 3.0 file with 2 KB blocks.
    std::uint32_t positionOf(Placement p) const {
        if (v30()) return static_cast<std::uint32_t>(p.block * m_format.blockSize + kTopicBlockHeaderSize + p.offset);
        return static_cast<std::uint32_t>(p.block * 0x4000 + kTopicBlockHeaderSize + p.offset);
    }

    void place(const std::vector<Placement>& placements) {
        std::size_t block = 0;
        std::uint32_t characters = 0;
        for (std::size_t i = 0; i < m_links.size(); ++i) {
            Link& link = m_links[i];
            link.placement = placements[i];
            link.position = positionOf(link.placement);
            if (link.placement.block != block) {
                block = link.placement.block;
                characters = 0;
            }
            // A count of 0x8000 or more would run into the next block's range of offsets. The test
            // looks at the characters before a link, so the last record of a block may itself pass
            // the limit.
            if (characters >= 0x8000) throw std::invalid_argument("more text in one topic block than a TOPICOFFSET counts");
            // With 300 characters before it in block 2, a link gets 2 * 32768 + 300 = 65836.
            link.topicOffset = static_cast<std::uint32_t>(block * 0x8000 + characters);
            characters += link.characters;
        }
    }

    const Link& header(std::size_t topic) const {
        for (const Link& link : m_links)
            if (link.topic == topic && (link.role == Link::Role::Header || link.role == Link::Role::End)) return link;
        throw std::logic_error("topic without a header");
    }

    // Gives the first record of one region, or -1 when the topic has none there.
    std::int32_t firstOf(std::size_t topic, Link::Role role) const {
        for (const Link& link : m_links)
            if (link.topic == topic && link.role == role) return static_cast<std::int32_t>(link.position);
        return kNone;
    }

    std::int32_t browseTarget(const std::optional<std::size_t>& topic) const {
        if (!topic) return kNone;
        // A 3.0 browse link is the target's index plus 16, so topic 0 is written as 16, and needs
        // no layout. Later versions use the target header's offset, which place() must have set.
        return v30() ? static_cast<std::int32_t>(*topic + 16) : static_cast<std::int32_t>(header(*topic).topicOffset);
    }

    void fillFields() {
        for (std::size_t i = 0; i < m_links.size(); ++i) {
            Link& link = m_links[i];
            // 3.0 links are distances and later ones absolute positions. A first record at 12
            // followed by one at 72 has a next of 60 in 3.0 and of 72 otherwise.
            if (v30()) {
                link.previous = i == 0 ? kNone : static_cast<std::int32_t>(link.position - m_links[i - 1].position);
                link.next = static_cast<std::int32_t>((i + 1 == m_links.size() ? rawEnd() : m_links[i + 1].position) - link.position);
            } else {
                link.previous = i == 0 ? kNone : static_cast<std::int32_t>(m_links[i - 1].position);
                link.next = i + 1 == m_links.size() ? kNone : static_cast<std::int32_t>(m_links[i + 1].position);
            }
            if (link.role == Link::Role::Header || link.role == Link::Role::End) fillHeader(link);
        }
    }

    // 3.0: the place just past the last record in |TOPIC itself, block
    // headers counted. The closing record steps there, as the 3.0 help
    // compiler's does, instead of holding 0 or -1.
    std::uint32_t rawEnd() const {
        const std::size_t room = m_format.blockSize - kTopicBlockHeaderSize;
        std::size_t stream = 0;
        for (const Link& link : m_links) stream += link.blockSizeField();
        // Rounds up to whole blocks: 5000 bytes of records with 4084 to a block need 2 blocks, so
        // the end is at 5000 + 2 * 12 = 5024.
        const std::size_t blocks = (stream + room - 1) / room;
        return static_cast<std::uint32_t>(stream + blocks * kTopicBlockHeaderSize);
    }

    // The size field sums the topic's other records and leaves out the header itself, which makes
    // it 0 for the closing record. That record's index lies past the topic list, so the end checks
    // also keep the list from being read out of range.
    void fillHeader(Link& link) {
        const std::size_t t = link.topic;
        const bool end = link.role == Link::Role::End;
        std::size_t size = 0;
        for (const Link& other : m_links)
            if (other.topic == t && &other != &link) size += other.blockSizeField();
        Bytes fields;
        ByteWriter w(fields);
        w.u32(static_cast<std::uint32_t>(size));
        if (v30()) {
            w.i32(end ? kNone : browseTarget(m_topics[t].browsePrevious));
            w.i32(end ? kNone : browseTarget(m_topics[t].browseNext));
        } else {
            w.i32(end ? kNone : browseTarget(m_topics[t].browsePrevious));
            w.i32(end ? kNone : browseTarget(m_topics[t].browseNext));
            w.u32(static_cast<std::uint32_t>(t));
            w.i32(end ? kNone : firstOf(t, Link::Role::NonScrolling));
            w.i32(end ? kNone : firstOf(t, Link::Role::Scrolling));
            w.i32(end ? kNone : static_cast<std::int32_t>(header(t + 1).position));
        }
        link.linkData1 = std::move(fields);
    }

    std::vector<BlockHeader> blockHeaders(std::size_t blocks) const {
        std::vector<BlockHeader> headers(blocks);
        for (std::size_t k = 0; k < blocks; ++k) {
            // Links are in file order, so the last one starting in an earlier block wins. A block
            // in which no record starts, being filled by one long record, keeps -1 as its first
            // link. The closing record counts as a link but not as a topic header.
            for (const Link& link : m_links) {
                if (link.placement.block < k) {
                    headers[k].lastTopicLink = static_cast<std::int32_t>(link.position);
                    if (link.role == Link::Role::Header) headers[k].lastTopicHeader = static_cast<std::int32_t>(link.position);
                } else if (link.placement.block == k && headers[k].firstTopicLink == kNone) {
                    headers[k].firstTopicLink = static_cast<std::int32_t>(link.position);
                }
            }
        }
        return headers;
    }

    TopicFile result(AssembledTopic assembled) const {
        TopicFile file;
        file.backReferences = assembled.backReferences;
        file.data = std::move(assembled.data);
        for (std::size_t t = 0; t < m_topics.size(); ++t) {
            const Link& link = header(t);
            file.topicOffsets.push_back(v30() ? link.position : link.topicOffset);
            file.headerPositions.push_back(link.position);
        }
        // The search below reckons with records back to back, which holds for uncompressed blocks
        // only.
        if (!m_format.lz77) file.firstPhraseCodeAt = firstPhraseCodeAt();
        return file;
    }

    // The place in |TOPIC of the first phrase code whose two bytes share a block.
    std::size_t firstPhraseCodeAt() const {
        const std::size_t room = m_format.blockSize - kTopicBlockHeaderSize;
        std::size_t stream = 0;
        for (const Link& link : m_links) {
            const std::size_t textStart = stream + kLinkHeaderSize + link.linkData1.size();
            stream += link.blockSizeField();
            if (link.stored.size() >= link.dataLen2) continue;
            const long code = m_format.firstPhraseCode(link.stored);
            if (code < 0) continue;
            const std::size_t at = textStart + static_cast<std::size_t>(code);
            // Byte 4083 with 4084 to a block is the last of its block, so a code there is split
            // and the search goes on with the next record. Byte 5000 lies in block 1 and gives
            // 4096 + 12 + 916 = 5024. A real place is at least 12, which leaves 0 free to mean
            // none.
            if (at / room != (at + 1) / room) continue;
            return (at / room) * m_format.blockSize + kTopicBlockHeaderSize + at % room;
        }
        return 0;
    }

    // Both are references, so the plans and the format must outlive this object; writeTopicFile()
    // uses it within a single expression.
    const std::vector<TopicPlan>& m_topics;
    const TopicFormat& m_format;
    std::vector<Link> m_links;
};

}  // namespace

TopicFile writeTopicFile(const std::vector<TopicPlan>& topics, const TopicFormat& format) {
    return TopicLinks(topics, format).write();
}

}  // namespace hlpbuild
