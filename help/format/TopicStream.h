#pragma once
// |TOPIC's blocks (2 KB in WinHelp 3.0, else 4 KB unless |SYSTEM says 2 KB),
// each a 12-byte header and data, LZ77-compressed where |SYSTEM says so. A
// TOPICPOS names a block (its high bits) and a place in the block's data
// counted from the block's start, header included; in 3.0 files it is the
// place in |TOPIC itself.
//
// The blocks stay as the file has them: a record is read by its TOPICPOS,
// from the block it starts in and on into the next ones where it runs over
// (the data of consecutive blocks joins into one stream). A compressed
// block is expanded when a record in it is read, and the last few expanded
// are kept, so that walking the records in order expands each block once
// and a shown topic costs the blocks it lies in.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "help/format/ByteReader.h"
#include "help/format/SystemFile.h"

namespace help {

class TopicStream {
public:
    // `topic` must outlive the stream.
    TopicStream(Bytes topic, const SystemInfo& system);

    // The record at `position`, its header and data (BlockSize bytes), or
    // nullopt where the position lies outside the blocks. FormatError where
    // the record runs past the last block or a block cannot be expanded.
    std::optional<std::vector<std::uint8_t>> record(std::uint32_t position) const;

    // The block a TOPICPOS is in.
    std::uint32_t blockOf(std::uint32_t position) const { return position / m_positionsPerBlock; }
    std::uint32_t firstLink() const { return m_firstLink; }
    std::size_t storedSize() const { return m_topic.size(); }
    std::size_t blockCount() const { return m_blockCount; }

private:
    // Block `block`'s data, expanded: a view into the file, or into an
    // expanded block that `keep` holds for as long as the view is used.
    struct BlockView {
        Bytes data;
        std::shared_ptr<const std::vector<std::uint8_t>> keep;
    };
    BlockView blockData(std::size_t block) const;
    // Appends `count` bytes from `offset` in block `block`'s data on, going
    // on into the following blocks; false where the blocks end first.
    bool gather(std::size_t block, std::size_t offset, std::size_t count, std::vector<std::uint8_t>& out) const;

    Bytes m_topic;
    std::size_t m_blockSize = 0;
    std::size_t m_blockCount = 0;
    bool m_compressed = false;
    std::uint32_t m_positionsPerBlock = 0;
    std::uint32_t m_firstLink = 0;

    struct Expanded {
        std::size_t block;
        std::shared_ptr<const std::vector<std::uint8_t>> data;
    };
    mutable std::mutex m_cacheLock;
    mutable std::vector<Expanded> m_cache;  // the blocks last expanded, the newest last
};

}  // namespace help
