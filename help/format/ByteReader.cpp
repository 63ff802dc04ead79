/*
 * Moves a cursor through a block of bytes and turns what it passes into integers, strings and
 * sub-spans. The reads either call need first or stop by themselves at the end of the data, so
 * m_pos stays at or below the data's size; remaining depends on that when it subtracts. A failed
 * check throws through fail before the cursor has moved.
 */
#include "help/format/ByteReader.h"

namespace help {

void ByteReader::fail(std::string_view problem) const {
    throw FormatError(std::string(m_what) + ": " + std::string(problem));
}

// Compares with what is left instead of adding count to m_pos, since that sum could wrap for a
// huge count.
void ByteReader::need(std::size_t count) const {
    if (count > remaining()) {
        fail("cut short (needs " + std::to_string(count) + " bytes at offset " + std::to_string(m_pos) +
             ", has " + std::to_string(remaining()) + ")");
    }
}

// A position equal to the size is accepted and leaves the reader at its end.
void ByteReader::seek(std::size_t position) {
    if (position > m_data.size()) {
        fail("offset " + std::to_string(position) + " is past its end (" + std::to_string(m_data.size()) + " bytes)");
    }
    m_pos = position;
}

void ByteReader::skip(std::size_t count) {
    need(count);
    m_pos += count;
}

std::uint8_t ByteReader::u8() {
    need(1);
    return m_data[m_pos++];
}

std::uint16_t ByteReader::u16() {
    need(2);
    const std::uint16_t value = readU16(m_data, m_pos);
    m_pos += 2;
    return value;
}

std::uint32_t ByteReader::u32() {
    need(4);
    const std::uint32_t value = readU32(m_data, m_pos);
    m_pos += 4;
    return value;
}

Bytes ByteReader::bytes(std::size_t count) {
    need(count);
    const Bytes part = m_data.subspan(m_pos, count);
    m_pos += count;
    return part;
}

std::string ByteReader::stringz() {
    std::size_t end = m_pos;
    while (end < m_data.size() && m_data[end] != 0) ++end;
    std::string text(reinterpret_cast<const char*>(m_data.data()) + m_pos, end - m_pos);
    // Steps over the NUL only if one was found; otherwise the cursor would pass the end.
    m_pos = end < m_data.size() ? end + 1 : end;
    return text;
}

// Consumes all count bytes even when the NUL comes early, so that the next field is read from its
// own start.
std::string ByteReader::fixedString(std::size_t count) {
    const Bytes field = bytes(count);
    std::size_t length = 0;
    while (length < field.size() && field[length] != 0) ++length;
    return std::string(reinterpret_cast<const char*>(field.data()), length);
}

// The first byte is only peeked at, then read again as part of the value. Byte 0x0A gives 5; bytes
// 0x0B 0x01 form 0x010B and give 0x85.
std::uint16_t ByteReader::compressedU16() {
    need(1);
    if ((m_data[m_pos] & 1) == 0) return static_cast<std::uint16_t>(u8() >> 1);
    return static_cast<std::uint16_t>(u16() >> 1);
}

// The bias makes the result signed: byte 0x80 gives 0x40 - 0x40 = 0, and one byte covers -64 to
// 63.
std::int16_t ByteReader::compressedS16() {
    need(1);
    if ((m_data[m_pos] & 1) == 0) return static_cast<std::int16_t>((u8() >> 1) - 0x40);
    return static_cast<std::int16_t>((u16() >> 1) - 0x4000);
}

std::uint32_t ByteReader::compressedU32() {
    need(2);
    if ((m_data[m_pos] & 1) == 0) return static_cast<std::uint32_t>(u16() >> 1);
    return u32() >> 1;
}

std::int32_t ByteReader::compressedS32() {
    need(2);
    if ((m_data[m_pos] & 1) == 0) return static_cast<std::int32_t>(u16() >> 1) - 0x4000;
    return static_cast<std::int32_t>(u32() >> 1) - 0x4000000;
}

// Checks no bounds: the caller must know that at + 1 lies inside data, as u16 does through need.
std::uint16_t readU16(Bytes data, std::size_t at) {
    return static_cast<std::uint16_t>(data[at] | (data[at + 1] << 8));
}

std::uint32_t readU32(Bytes data, std::size_t at) {
    // Widened before shifting, because a byte promotes to int and a top byte of 0x80 or more would
    // reach the sign bit.
    return static_cast<std::uint32_t>(data[at]) | (static_cast<std::uint32_t>(data[at + 1]) << 8) |
           (static_cast<std::uint32_t>(data[at + 2]) << 16) | (static_cast<std::uint32_t>(data[at + 3]) << 24);
}

}  // namespace help
