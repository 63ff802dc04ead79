#pragma once
// Writes |TOPIC: the topics' TOPICLINK records (a topic header, then the
// non-scrolling region's records, then the body's) and a closing empty
// topic header (its next is -1, in 3.0 the distance to the end of |TOPIC),
// cut into topic blocks of 2 or 4 KB behind TOPICBLOCKHEADERs.
//
// Positions: a TOPICPOS is the block number times 16384, plus 12, plus the
// place in the block's (decompressed) data; in 3.0 files it is the place in
// |TOPIC itself, since 3.0 links step from one record to the next by byte
// distances that include the block headers between. A TOPICOFFSET (3.1
// and later) is the block number times 32768 plus the characters of the text
// records that start before it in that block.
//
// Uncompressed blocks hold the record stream back to back, records running
// on into the next block. LZ77 blocks hold whole records only, as many as
// compress into the block; the rest of such a block is zeros.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/help/builder/ByteWriter.h"
#include "tests/help/builder/HelpFileBuilder.h"
#include "tests/help/builder/RecordEncoder.h"

namespace hlpbuild {

struct TopicPlan {
    std::string title;
    std::vector<std::string> entryMacros;
    std::vector<TextRecord> nonScrolling, body;
    std::optional<std::size_t> browsePrevious, browseNext;  // topic indices
};

struct TopicFormat {
    Version version = Version::WinHelp40;
    bool lz77 = false;
    std::size_t blockSize = 4096;
    // Phrase compression of LinkData2 (identity when none), and where the
    // first phrase code is in an encoded text (-1: none).
    std::function<Bytes(const std::string&)> encodeText;
    std::function<long(const Bytes&)> firstPhraseCode;
};

struct TopicFile {
    Bytes data;
    std::vector<std::uint32_t> topicOffsets;    // 3.0: the header's TOPICPOS
    std::vector<std::uint32_t> headerPositions; // each topic header's TOPICPOS
    std::size_t firstPhraseCodeAt = 0;          // in `data`; 0: none found (or compressed blocks)
    std::size_t backReferences = 0;
};

TopicFile writeTopicFile(const std::vector<TopicPlan>& topics, const TopicFormat& format);

}  // namespace hlpbuild
