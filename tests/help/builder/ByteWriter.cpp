/*
 * Appends values to the end of the vector behind m_out, low byte first, with u8 as the base on
 * which u16 and u32 are built. The compressed forms choose a width by range and mark it in the
 * lowest bit, 0 for the short form and 1 for the long one, so a reader can tell the width from the
 * first byte. They check the range before writing, so a call that throws leaves the output
 * unchanged. The free functions at the end work at a given offset in finished bytes instead.
 */
#include "tests/help/builder/ByteWriter.h"

#include <stdexcept>
#include <string>

namespace hlpbuild {

void ByteWriter::u8(std::uint32_t value) { m_out->push_back(static_cast<std::uint8_t>(value)); }

void ByteWriter::u16(std::uint32_t value) {
    u8(value & 0xFF);
    u8((value >> 8) & 0xFF);
}

void ByteWriter::u32(std::uint32_t value) {
    u16(value & 0xFFFF);
    u16(value >> 16);
}

// The data must not lie in the vector being written, since insert does not allow a range from its
// own container.
void ByteWriter::bytes(std::span<const std::uint8_t> data) { m_out->insert(m_out->end(), data.begin(), data.end()); }

void ByteWriter::text(std::string_view text) {
    for (char c : text) u8(static_cast<std::uint8_t>(c));
}

void ByteWriter::stringz(std::string_view text) {
    this->text(text);
    u8(0);
}

void ByteWriter::zeros(std::size_t count) { m_out->insert(m_out->end(), count, 0); }

void ByteWriter::fixedText(std::string_view text, std::size_t size) {
    this->text(text.substr(0, size));
    if (text.size() < size) zeros(size - text.size());
}

void ByteWriter::compressedUnsignedShort(unsigned value) {
    if (value < 128) {
        u8(value * 2);
    } else if (value < 32768) {
        // 300 becomes 601 = 0x0259, stored as 59 02; the odd first byte announces a second one.
        u16(value * 2 + 1);
    } else {
        throw std::invalid_argument("compressed unsigned short out of range: " + std::to_string(value));
    }
}

void ByteWriter::compressedSignedShort(int value) {
    if (value >= -64 && value < 64) {
        // The bias makes the value non-negative before it is doubled: -3 becomes 61*2 = 0x7A.
        u8(static_cast<unsigned>(value + 64) * 2);
    } else if (value >= -16384 && value < 16384) {
        u16(static_cast<unsigned>(value + 16384) * 2 + 1);
    } else {
        throw std::invalid_argument("compressed signed short out of range: " + std::to_string(value));
    }
}

void ByteWriter::compressedUnsignedLong(std::uint32_t value) {
    if (value < 32768) {
        u16(value * 2);
    } else if (value < 0x80000000u) {
        // Doubling needs a free top bit, hence the limit: 0x7FFFFFFF still fits, as 0xFFFFFFFF.
        u32(value * 2 + 1);
    } else {
        throw std::invalid_argument("compressed unsigned long out of range: " + std::to_string(value));
    }
}

void ByteWriter::compressedSignedLong(int value) {
    if (value < -16384 || value >= 16384)
        throw std::invalid_argument("compressed signed long out of the two-byte range: " + std::to_string(value));
    // The lowest bit stays 0, which marks the two-byte form: 5 becomes 16389*2 = 0x800A, stored as
    // 0A 80.
    u16(static_cast<unsigned>(value + 16384) * 2);
}

void putU16(Bytes& bytes, std::size_t at, std::uint32_t value) {
    // at throws std::out_of_range for an offset beyond the end; the vector is never extended.
    bytes.at(at) = static_cast<std::uint8_t>(value);
    bytes.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}

void putU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    putU16(bytes, at, value & 0xFFFF);
    putU16(bytes, at + 2, value >> 16);
}

std::uint16_t getU16(std::span<const std::uint8_t> bytes, std::size_t at) {
    // Unlike putU16 this does no bounds check, so the caller must make sure that at + 1 lies
    // inside the span.
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t getU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    // The cast comes before the shift because a 16-bit value is promoted to a signed int, which a
    // high word of 0x8000 or more would overflow.
    return getU16(bytes, at) | (static_cast<std::uint32_t>(getU16(bytes, at + 2)) << 16);
}

}  // namespace hlpbuild
