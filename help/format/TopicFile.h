#pragma once
// Walks |TOPIC's chain of TOPICLINK records and builds the topics: a topic
// header record starts a topic (its title, entry macros and browse
// neighbours), displayable records add its paragraphs and tables, to the
// non-scrolling region or the body. LinkData2 is expanded with the phrase
// table where the file has one.
#include <cstdint>
#include <vector>

#include "help/format/ByteReader.h"
#include "help/format/CodePages.h"
#include "help/format/FontFile.h"
#include "help/format/HelpDocument.h"
#include "help/format/Phrases.h"
#include "help/format/SystemFile.h"

namespace help {

struct TopicContext {
    const SystemInfo& system;
    const PhraseTable* phrases;     // null: the text is stored as it is
    const TextDecoder& text;
    const FontTable& fonts;
    const std::vector<Window>& windows;
    bool rightToLeft = false;
};

// The browse neighbours as the file gives them: TOPICOFFSETs (3.1 and
// later) or |TOMAP numbers (3.0); the reader maps them to topic numbers.
struct RawBrowse {
    std::uint32_t previous = 0xFFFFFFFF, next = 0xFFFFFFFF;
};

struct TopicsRead {
    std::vector<Topic> topics;                 // numbered, offsets set (3.0: the header's TOPICPOS)
    std::vector<std::uint32_t> headerPositions; // each topic's header TOPICPOS
    std::vector<RawBrowse> browse;
    // The place just past the last record: a map leading beyond it is damaged.
    std::uint32_t endOffset = 0;
};

TopicsRead readTopicFile(Bytes topic, const TopicContext& context);

}  // namespace help
