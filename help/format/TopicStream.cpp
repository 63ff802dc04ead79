#include "help/format/TopicStream.h"

#include <algorithm>

#include "help/format/Lz77.h"

namespace help {

namespace {

constexpr std::size_t kBlockHeaderSize = 12;
// A compressed block expands into at most 16 KB: TOPICPOS values of WinHelp
// 3.1 and later leave 14 bits for the place in a block, so a compressed block
// never holds more, and uncompressed ones of those versions count in 16 KB
// steps too.
constexpr std::uint32_t kDecompressSize = 0x4000;

}  // namespace

TopicStream::TopicStream(Bytes topic, const SystemInfo& system) {
    const std::size_t blockSize = system.topicBlockSize();
    m_positionsPerBlock = system.minor <= 16 ? static_cast<std::uint32_t>(blockSize) : kDecompressSize;
    const bool compressed = system.lz77Topics();
    if (topic.size() < kBlockHeaderSize) {
        throw FormatError("|TOPIC: " + std::to_string(topic.size()) + " bytes, too short for its first block");
    }
    m_firstLink = readU32(topic, 4);
    m_data.reserve(compressed ? std::min(lz77MaxOutput(topic.size()), topic.size() / blockSize * kDecompressSize + kDecompressSize)
                              : topic.size());
    m_blockStart.push_back(0);
    for (std::size_t at = 0; at < topic.size(); at += blockSize) {
        const std::size_t end = std::min(at + blockSize, topic.size());
        if (end - at < kBlockHeaderSize) break;  // a stub too short for a header holds no data
        const Bytes payload = topic.subspan(at + kBlockHeaderSize, end - at - kBlockHeaderSize);
        if (compressed) {
            const std::vector<std::uint8_t> block = lz77Decompress(payload, kDecompressSize - kBlockHeaderSize, "|TOPIC");
            m_data.insert(m_data.end(), block.begin(), block.end());
        } else {
            m_data.insert(m_data.end(), payload.begin(), payload.end());
        }
        m_blockStart.push_back(m_data.size());
    }
}

std::optional<std::size_t> TopicStream::find(std::uint32_t position) const {
    const std::uint32_t block = position / m_positionsPerBlock;
    const std::uint32_t inBlock = position % m_positionsPerBlock;
    if (inBlock < kBlockHeaderSize || block + 1 >= m_blockStart.size()) return std::nullopt;
    const std::size_t at = m_blockStart[block] + inBlock - kBlockHeaderSize;
    if (at >= m_blockStart[block + 1]) return std::nullopt;
    return at;
}

}  // namespace help
