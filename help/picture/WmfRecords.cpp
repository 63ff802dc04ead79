/*
 * Steps through a metafile's records without copying them, so the bytes must outlive the walker
 * and its records. The constructor checks the header and stands behind it; each call of next then
 * yields one record and moves past it. When next returns nothing the position stays put, and
 * stopReason is filled only if a bad size was the cause.
 */
#include "help/picture/WmfRecords.h"

#include "help/picture/Picture.h"

namespace help::picture {

namespace {
constexpr std::size_t headerBytes = 18;
constexpr std::size_t recordHeaderBytes = 6;

// Little-endian and without a bounds check: callers make sure that offset + 1 lies inside.
std::uint16_t wordAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}
}  // namespace

std::uint16_t WmfRecord::word(std::size_t index) const {
    // words() rounds down, so an odd last byte is never read as half a word.
    if (index >= words()) return 0;
    return wordAt(parameters, index * 2);
}

std::span<const std::uint8_t> WmfRecord::bytesFrom(std::size_t index) const {
    if (index * 2 >= parameters.size()) return {};
    return parameters.subspan(index * 2);
}

void checkWmfHeader(std::span<const std::uint8_t> metafile) {
    if (metafile.size() < headerBytes)
        throw BadPicture("metafile of " + std::to_string(metafile.size()) + " bytes is shorter than its header");
    const std::uint16_t type = wordAt(metafile, 0);
    const std::uint16_t headerWords = wordAt(metafile, 2);
    if ((type != 1 && type != 2) || headerWords != headerBytes / 2)
        throw BadPicture("not a Windows metafile (type " + std::to_string(type) + ", header of " +
                         std::to_string(headerWords) + " words)");
}

// A file shorter than the header throws here, which keeps m_position within m_bytes and the
// subtractions in next from wrapping.
WmfRecords::WmfRecords(std::span<const std::uint8_t> metafile) : m_bytes(metafile), m_position(headerBytes) {
    checkWmfHeader(metafile);
}

std::optional<WmfRecord> WmfRecords::next() {
    if (m_bytes.size() - m_position < recordHeaderBytes) return std::nullopt;
    const std::uint64_t words = wordAt(m_bytes, m_position) | static_cast<std::uint64_t>(wordAt(m_bytes, m_position + 2)) << 16;
    const std::uint16_t function = wordAt(m_bytes, m_position + 4);
    if (function == 0) return std::nullopt;
    // The size counts the record's own 3 header words: 5 words are 10 bytes, 4 of them parameters.
    // Fewer than 3 would make the parameter length wrap, and 0 would stop the walk from advancing.
    if (words * 2 < recordHeaderBytes || words * 2 > m_bytes.size() - m_position) {
        m_stopReason = "record " + std::to_string(function) + " at offset " + std::to_string(m_position) +
                       " claims " + std::to_string(words) + " words, more than is left";
        return std::nullopt;
    }
    WmfRecord record{function, m_bytes.subspan(m_position + recordHeaderBytes,
                                               static_cast<std::size_t>(words * 2) - recordHeaderBytes)};
    m_position += static_cast<std::size_t>(words * 2);
    return record;
}

}  // namespace help::picture
