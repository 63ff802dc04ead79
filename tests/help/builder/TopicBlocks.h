#pragma once
// Places serialized TOPICLINK records into |TOPIC's blocks and assembles the
// blocks. It knows the records only as bytes: TopicWriter fills in their
// positions and asks again until the layout holds still.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/help/builder/ByteWriter.h"

namespace hlpbuild {

struct Placement {
    std::size_t block = 0, offset = 0;  // the offset is into the block's (decompressed) data
};

struct BlockHeader {
    std::int32_t lastTopicLink = -1, firstTopicLink = -1, lastTopicHeader = 0;
};

// Uncompressed: records back to back, blockSize - 12 bytes of them a block.
std::vector<Placement> placeContinuous(const std::vector<Bytes>& records, std::size_t blockSize);

// LZ77: whole records, as many as compress into budget[block] bytes and
// decompress to at most 16372; a budget missing from the list is the whole
// block less its header. Throws when a record alone does not fit.
std::vector<Placement> placeCompressed(const std::vector<Bytes>& records, std::size_t blockSize, const std::vector<std::size_t>& budgets);

struct AssembledTopic {
    Bytes data;
    // LZ77: by how much each block's compressed data overflowed (0: fits).
    std::vector<std::size_t> overflow;
    std::size_t backReferences = 0;
};

AssembledTopic assembleBlocks(const std::vector<Bytes>& records, const std::vector<Placement>& placements,
                              const std::vector<BlockHeader>& headers, std::size_t blockSize, bool lz77);

std::size_t blockCount(const std::vector<Bytes>& records, const std::vector<Placement>& placements, std::size_t blockSize, bool lz77);

constexpr std::size_t kTopicBlockHeaderSize = 12;
constexpr std::size_t kMostDecompressed = 16384 - kTopicBlockHeaderSize;

}  // namespace hlpbuild
