#include "help/format/TopicStream.h"

#include <algorithm>
#include <string>

#include "help/format/Lz77.h"

namespace help {

namespace {

constexpr std::size_t kBlockHeaderSize = 12;
constexpr std::size_t kLinkHeaderSize = 21;
// A compressed block expands into at most 16 KB: TOPICPOS values of WinHelp
// 3.1 and later leave 14 bits for the place in a block, so a compressed block
// never holds more, and uncompressed ones of those versions count in 16 KB
// steps too.
constexpr std::uint32_t kDecompressSize = 0x4000;
// Expanded blocks kept: a record runs over into at most a few blocks, and a
// topic is read from its first block on.
constexpr std::size_t kCachedBlocks = 4;

}  // namespace

TopicStream::TopicStream(Bytes topic, const SystemInfo& system) : m_topic(topic) {
    m_blockSize = system.topicBlockSize();
    m_positionsPerBlock = system.minor <= 16 ? static_cast<std::uint32_t>(m_blockSize) : kDecompressSize;
    m_compressed = system.lz77Topics();
    if (topic.size() < kBlockHeaderSize) {
        throw FormatError("|TOPIC: " + std::to_string(topic.size()) + " bytes, too short for its first block");
    }
    m_firstLink = readU32(topic, 4);
    // A stub at the end too short for a header holds no data.
    m_blockCount = topic.size() / m_blockSize + (topic.size() % m_blockSize >= kBlockHeaderSize ? 1 : 0);
}

TopicStream::BlockView TopicStream::blockData(std::size_t block) const {
    const std::size_t at = block * m_blockSize;
    const std::size_t end = std::min(at + m_blockSize, m_topic.size());
    const Bytes payload = m_topic.subspan(at + kBlockHeaderSize, end - at - kBlockHeaderSize);
    if (!m_compressed) return {payload, nullptr};
    const std::lock_guard lock(m_cacheLock);
    for (const Expanded& cached : m_cache) {
        if (cached.block == block) return {*cached.data, cached.data};
    }
    if (m_cache.size() == kCachedBlocks) m_cache.erase(m_cache.begin());
    auto expanded = std::make_shared<const std::vector<std::uint8_t>>(
        lz77Decompress(payload, kDecompressSize - kBlockHeaderSize, "|TOPIC"));
    m_cache.push_back({block, expanded});
    return {*expanded, expanded};
}

bool TopicStream::gather(std::size_t block, std::size_t offset, std::size_t count,
                         std::vector<std::uint8_t>& out) const {
    while (count > 0) {
        if (block >= m_blockCount) return false;
        const BlockView view = blockData(block);
        const Bytes data = view.data;
        if (offset >= data.size()) {
            // The place lies in a later block: its data follows this one's.
            offset -= data.size();
            ++block;
            continue;
        }
        const std::size_t take = std::min(count, data.size() - offset);
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(offset),
                   data.begin() + static_cast<std::ptrdiff_t>(offset + take));
        count -= take;
        offset = 0;
        ++block;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> TopicStream::record(std::uint32_t position) const {
    const std::size_t block = position / m_positionsPerBlock;
    const std::size_t inBlock = position % m_positionsPerBlock;
    if (inBlock < kBlockHeaderSize || block >= m_blockCount) return std::nullopt;
    const std::size_t offset = inBlock - kBlockHeaderSize;
    if (offset >= blockData(block).data.size()) return std::nullopt;
    std::vector<std::uint8_t> out;
    const auto where = [&] { return "|TOPIC: the record at TOPICPOS " + std::to_string(position); };
    if (!gather(block, offset, kLinkHeaderSize, out)) throw FormatError(where() + " is cut short by the end of |TOPIC");
    const std::uint32_t size = readU32(out, 0);
    // A record's data can be no larger than the rest of |TOPIC expanded.
    const std::size_t most = (m_blockCount - block) * (m_compressed ? kDecompressSize : m_blockSize);
    if (size < kLinkHeaderSize || size > most) {
        throw FormatError(where() + " claims " + std::to_string(size) + " bytes, past the end of |TOPIC");
    }
    out.reserve(size);
    if (!gather(block, offset + kLinkHeaderSize, size - kLinkHeaderSize, out)) {
        throw FormatError(where() + " claims " + std::to_string(size) + " bytes, past the end of |TOPIC");
    }
    return out;
}

}  // namespace help
