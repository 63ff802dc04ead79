/*
 * Appends numbers and text to the vector m_out points at, which is either the writer's own or the
 * caller's. The compressed numbers double the value and use the lowest bit to mark the longer
 * form, so a reader can tell the width from the first byte. Values out of range throw before
 * anything is written.
 */
#include "tests/help/builder/ByteWriter.h"

#include <stdexcept>
#include <string>

namespace hlpbuild {

void ByteWriter::u8(std::uint32_t value) { m_out->push_back(static_cast<std::uint8_t>(value)); }

void ByteWriter::u16(std::uint32_t value) { discmenu::bytes::append16(*m_out, value); }

void ByteWriter::u32(std::uint32_t value) { discmenu::bytes::append32(*m_out, value); }

void ByteWriter::bytes(std::span<const std::uint8_t> data) { m_out->insert(m_out->end(), data.begin(), data.end()); }

void ByteWriter::text(std::string_view text) {
    for (char c : text) u8(static_cast<std::uint8_t>(c));
}

void ByteWriter::stringz(std::string_view text) {
    this->text(text);
    u8(0);
}

void ByteWriter::zeros(std::size_t count) { m_out->insert(m_out->end(), count, 0); }

// Text that fills the field exactly, or is cut to fit, gets no NUL.
void ByteWriter::fixedText(std::string_view text, std::size_t size) {
    this->text(text.substr(0, size));
    if (text.size() < size) zeros(size - text.size());
}

// 100 becomes the byte 0xC8; 300 becomes 601, stored as 59 02.
void ByteWriter::compressedUnsignedShort(unsigned value) {
    if (value < 128) {
        u8(value * 2);
    } else if (value < 32768) {
        u16(value * 2 + 1);
    } else {
        throw std::invalid_argument("compressed unsigned short out of range: " + std::to_string(value));
    }
}

// The bias makes the value non-negative before doubling: -1 becomes 63 * 2 = 0x7E.
void ByteWriter::compressedSignedShort(int value) {
    if (value >= -64 && value < 64) {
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
        u32(value * 2 + 1);
    } else {
        throw std::invalid_argument("compressed unsigned long out of range: " + std::to_string(value));
    }
}

// 0 becomes 0x8000, and the lowest bit stays clear.
void ByteWriter::compressedSignedLong(int value) {
    if (value < -16384 || value >= 16384)
        throw std::invalid_argument("compressed signed long out of the two-byte range: " + std::to_string(value));
    u16(static_cast<unsigned>(value + 16384) * 2);
}

}  // namespace hlpbuild
