/*
 * Splits serialized records into topic blocks and writes the blocks out behind their headers.
 * Placing comes first: placeContinuous works from record lengths alone, while placeCompressed has
 * to try the compressor on each growing block. The caller then turns the placements into positions
 * and block headers and hands both to assembleBlocks. blockCount and assembleBlocks go through the
 * same blockContents, so the number of headers asked for and the number of blocks written agree as
 * long as both get the same records and placements.
 */
#include "tests/help/builder/TopicBlocks.h"

#include <stdexcept>

#include "tests/help/builder/Lz77Compressor.h"

namespace hlpbuild {
namespace {

std::size_t budgetOf(const std::vector<std::size_t>& budgets, std::size_t block, std::size_t blockSize) {
    return block < budgets.size() ? budgets[block] : blockSize - kTopicBlockHeaderSize;
}

// Each block's data, decompressed.
std::vector<Bytes> blockContents(const std::vector<Bytes>& records, const std::vector<Placement>& placements, std::size_t blockSize, bool lz77) {
    std::vector<Bytes> blocks;
    if (lz77) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            // Placements must come in ascending block order: a lower block number here would
            // shrink the vector and drop blocks already filled.
            blocks.resize(placements[i].block + 1);
            blocks[placements[i].block].insert(blocks[placements[i].block].end(), records[i].begin(), records[i].end());
        }
        return blocks;
    }
    const std::size_t room = blockSize - kTopicBlockHeaderSize;
    Bytes stream;
    for (const Bytes& record : records) stream.insert(stream.end(), record.begin(), record.end());
    for (std::size_t at = 0; at < stream.size(); at += room)
        blocks.emplace_back(stream.begin() + static_cast<long>(at), stream.begin() + static_cast<long>(std::min(stream.size(), at + room)));
    return blocks;
}

}  // namespace

std::vector<Placement> placeContinuous(const std::vector<Bytes>& records, std::size_t blockSize) {
    const std::size_t room = blockSize - kTopicBlockHeaderSize;
    std::vector<Placement> placements;
    std::size_t at = 0;
    for (const Bytes& record : records) {
        // With 2048-byte blocks the room is 2036, so a record starting 5000 bytes into the stream
        // lands in block 2 at offset 928.
        placements.push_back({at / room, at % room});
        at += record.size();
    }
    return placements;
}

std::vector<Placement> placeCompressed(const std::vector<Bytes>& records, std::size_t blockSize, const std::vector<std::size_t>& budgets) {
    std::vector<Placement> placements;
    std::size_t block = 0;
    Bytes content;
    for (const Bytes& record : records) {
        // Runs at most twice for a record: if it does not fit behind the present content it is
        // tried once more in an empty block, and failing there throws.
        for (;;) {
            const std::size_t budget = budgetOf(budgets, block, blockSize);
            Bytes candidate = content;
            candidate.insert(candidate.end(), record.begin(), record.end());
            // All literals cost a ninth more; below that, no need to compress.
            const bool surelyFits = candidate.size() + candidate.size() / 8 + 1 <= budget;
            // The order saves work: 3600 bytes need at most 4051 even as literals, so against a
            // budget of 4084 the compressor is not run.
            const bool fits = candidate.size() <= kMostDecompressed && (surelyFits || lz77Compress(candidate).size() <= budget);
            if (fits) {
                // The offset is the decompressed size before this record, so it must be taken
                // before content is replaced.
                placements.push_back({block, content.size()});
                content = std::move(candidate);
                break;
            }
            if (content.empty()) throw std::invalid_argument("a topic record does not compress into one topic block");
            ++block;
            content.clear();
        }
    }
    return placements;
}

std::size_t blockCount(const std::vector<Bytes>& records, const std::vector<Placement>& placements, std::size_t blockSize, bool lz77) {
    return blockContents(records, placements, blockSize, lz77).size();
}

AssembledTopic assembleBlocks(const std::vector<Bytes>& records, const std::vector<Placement>& placements,
                              const std::vector<BlockHeader>& headers, std::size_t blockSize, bool lz77) {
    const std::vector<Bytes> blocks = blockContents(records, placements, blockSize, lz77);
    AssembledTopic out;
    ByteWriter w(out.data);
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const std::size_t start = out.data.size();
        w.i32(headers.at(k).lastTopicLink);
        w.i32(headers.at(k).firstTopicLink);
        w.i32(headers.at(k).lastTopicHeader);
        if (!lz77) {
            w.bytes(blocks[k]);
            // No padding is needed here, as each block but the last is already full.
            continue;
        }
        const Bytes compressed = lz77Compress(blocks[k]);
        out.backReferences += lz77BackReferences(blocks[k]);
        const std::size_t room = blockSize - kTopicBlockHeaderSize;
        // An overflowing block is still written whole, which pushes later blocks off their
        // multiples of blockSize; the caller must discard such a result.
        out.overflow.push_back(compressed.size() > room ? compressed.size() - room : 0);
        w.bytes(compressed);
        // 4000 compressed bytes in a 4096-byte block get 84 zeros. The size check also keeps the
        // subtraction from wrapping, and the last block stays short.
        if (k + 1 < blocks.size() && compressed.size() < room) w.zeros(start + blockSize - out.data.size());
    }
    return out;
}

}  // namespace hlpbuild
