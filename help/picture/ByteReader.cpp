/*
 * Reads little-endian values, strings and byte runs from a picture in sequence, with two free
 * functions for parts found by offset. Sequential reads check the remaining length before they
 * touch the data and move the position, and a failure throws BadPicture naming the field.
 */
#include "help/picture/ByteReader.h"

#include "help/picture/Picture.h"

namespace help::picture {

ByteReader::ByteReader(std::span<const std::uint8_t> bytes, std::string_view what)
    : m_bytes(bytes), m_what(what) {}

void ByteReader::need(std::size_t count, std::string_view field) const {
    // Comparing with what remains, rather than adding count to the position, keeps a huge count
    // from overflowing.
    if (count > remaining())
        throw BadPicture(m_what + ": " + std::string(field) + " runs past the end (" +
                         std::to_string(count) + " bytes wanted at offset " +
                         std::to_string(m_position) + " of " + std::to_string(m_bytes.size()) + ")");
}

std::uint8_t ByteReader::byte(std::string_view field) {
    need(1, field);
    return m_bytes[m_position++];
}

std::uint16_t ByteReader::word(std::string_view field) {
    need(2, field);
    // The low byte comes first: 34 12 reads as 0x1234.
    const auto value = static_cast<std::uint16_t>(m_bytes[m_position] | m_bytes[m_position + 1] << 8);
    m_position += 2;
    return value;
}

std::uint32_t ByteReader::dword(std::string_view field) {
    // Two separate statements fix the order of the reads, low word before high.
    const std::uint32_t low = word(field);
    const std::uint32_t high = word(field);
    return low | high << 16;
}

std::uint16_t ByteReader::compressedWord(std::string_view field) {
    const std::uint8_t first = byte(field);
    // The lowest bit tells the width and is then divided away. 0A is one byte and gives 5; 0B 01
    // is 0x010B, or 267, and gives 133.
    if ((first & 1) == 0) return first / 2;
    return static_cast<std::uint16_t>((first | byte(field) << 8) / 2);
}

std::uint32_t ByteReader::compressedDword(std::string_view field) {
    const std::uint16_t first = word(field);
    // Same scheme one size up: the words 0003 0001 form 0x00010003, which gives 32769.
    if ((first & 1) == 0) return first / 2u;
    return (first | static_cast<std::uint32_t>(word(field)) << 16) / 2;
}

std::string ByteReader::stringZ(std::string_view field) {
    std::size_t end = m_position;
    while (end < m_bytes.size() && m_bytes[end] != 0) ++end;
    if (end == m_bytes.size())
        throw BadPicture(m_what + ": " + std::string(field) + " has no terminating NUL");
    std::string text(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_position),
                     m_bytes.begin() + static_cast<std::ptrdiff_t>(end));
    // Steps over the NUL as well. A NUL right at the start gives an empty string and still uses
    // one byte.
    m_position = end + 1;
    return text;
}

// The result is a view of the reader's bytes, not a copy, so the underlying data must outlive it.
std::span<const std::uint8_t> ByteReader::bytes(std::size_t count, std::string_view field) {
    need(count, field);
    const auto part = m_bytes.subspan(m_position, count);
    m_position += count;
    return part;
}

std::span<const std::uint8_t> from(std::span<const std::uint8_t> bytes, std::uint64_t offset,
                                   std::string_view field) {
    // An offset equal to the size is allowed and gives an empty span. The test is made in 64 bits,
    // before the offset is narrowed.
    if (offset > bytes.size())
        throw BadPicture(std::string(field) + " at offset " + std::to_string(offset) +
                         " lies past the end of the picture (" + std::to_string(bytes.size()) +
                         " bytes)");
    return bytes.subspan(static_cast<std::size_t>(offset));
}

std::span<const std::uint8_t> slice(std::span<const std::uint8_t> bytes, std::uint64_t offset,
                                    std::uint64_t count, std::string_view field) {
    const auto rest = from(bytes, offset, field);
    // Measured against the bytes left after the offset, since offset + count could wrap around.
    if (count > rest.size())
        throw BadPicture(std::string(field) + " claims " + std::to_string(count) +
                         " bytes at offset " + std::to_string(offset) + ", but only " +
                         std::to_string(rest.size()) + " follow");
    return rest.first(static_cast<std::size_t>(count));
}

}  // namespace help::picture
