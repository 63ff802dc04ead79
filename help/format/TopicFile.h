#pragma once
// Walks |TOPIC's chain of TOPICLINK records once when a file is opened, to
// learn its topics: where each starts, its title, entry macros and browse
// neighbours, and where its scrolling region starts. A topic's paragraphs
// and tables are decoded only when it is asked for (TopicRecords), from the
// records as the file stores them; LinkData2 is expanded with the phrase
// table where the file has one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "help/format/ByteReader.h"
#include "help/format/CodePages.h"
#include "help/format/HelpDocument.h"
#include "help/format/Phrases.h"
#include "help/format/SystemFile.h"
#include "help/format/TopicStream.h"

namespace help {

// The browse neighbours as the file gives them: TOPICOFFSETs (3.1 and
// later) or |TOMAP numbers (3.0); the reader maps them to topic numbers.
struct RawBrowse {
    std::uint32_t previous = 0xFFFFFFFF, next = 0xFFFFFFFF;
};

struct TopicsRead {
    std::vector<Topic> topics;                  // numbered, offsets set (3.0: the header's TOPICPOS); no content
    std::vector<std::uint32_t> headerPositions; // each topic's header TOPICPOS
    std::vector<std::optional<std::uint32_t>> scrollStarts;  // the TOPICPOS where the scrolling region starts
    std::vector<RawBrowse> browse;
    // The place just past the last record: a map leading beyond it is damaged.
    std::uint32_t endOffset = 0;
};

TopicsRead readTopicFile(const TopicStream& stream, const SystemInfo& system, const PhraseTable* phrases,
                         const TextDecoder& text);

// Decodes a topic's records when it is shown: the TopicSource of a file
// that readHelpFile read. It owns the file's bytes, so that it outlives the
// reader; what it holds besides is the topics' places, the phrase table and
// the few expanded blocks the stream keeps. decode() may be called on
// several threads at once.
class TopicRecords : public TopicSource {
public:
    struct Setup {
        std::shared_ptr<const std::vector<std::uint8_t>> file;
        Bytes topic;                              // |TOPIC, inside *file
        SystemInfo system;
        std::optional<PhraseTable> phrases;
        int codePage = 1252;
        int twipsPerUnit = 10;
        std::vector<Window> windows;
        bool rightToLeft = false;
        std::string name;                         // the file, for messages
    };
    explicit TopicRecords(Setup setup);

    const TopicStream& stream() const { return m_stream; }
    const PhraseTable* phrases() const { return m_setup.phrases ? &*m_setup.phrases : nullptr; }

    // What the walk learnt, and in 3.0 files the topic that each |TOMAP
    // number leads to (links there name topics by number).
    void setTopics(std::vector<std::uint32_t> headerPositions, std::vector<std::optional<std::uint32_t>> scrollStarts,
                   std::vector<std::optional<std::uint32_t>> topicOfNumber);

    DecodedTopic decode(std::uint32_t topic) const override;

private:
    Setup m_setup;
    TopicStream m_stream;
    std::vector<std::uint32_t> m_headerPositions;
    std::vector<std::optional<std::uint32_t>> m_scrollStarts;
    std::vector<std::optional<std::uint32_t>> m_topicOfNumber;
};

}  // namespace help
