#pragma once
// |TOPIC's blocks (2 KB in WinHelp 3.0, else 4 KB unless |SYSTEM says 2 KB),
// each a 12-byte header and data, LZ77-compressed where |SYSTEM says so,
// joined into one stream so that a record that continues into the next
// block reads as one piece. A TOPICPOS names a block (its high bits) and a
// place in the block's data counted from the block's start, header included.
#include <cstdint>
#include <optional>
#include <vector>

#include "help/format/ByteReader.h"
#include "help/format/SystemFile.h"

namespace help {

class TopicStream {
public:
    TopicStream(Bytes topic, const SystemInfo& system);

    // Where a TOPICPOS lies in data(), or nullopt where it lies outside.
    std::optional<std::size_t> find(std::uint32_t position) const;
    // The block a TOPICPOS is in.
    std::uint32_t blockOf(std::uint32_t position) const { return position / m_positionsPerBlock; }
    Bytes data() const { return m_data; }
    std::uint32_t firstLink() const { return m_firstLink; }

private:
    std::vector<std::uint8_t> m_data;
    std::vector<std::size_t> m_blockStart;  // blockCount + 1 entries: block b is [start[b], start[b + 1])
    std::uint32_t m_positionsPerBlock = 0;
    std::uint32_t m_firstLink = 0;
};

}  // namespace help
