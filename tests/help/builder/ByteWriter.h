#pragma once
// Appends the little-endian values and strings of the WinHelp format to a
// byte vector, including the format's "compressed" variable-length numbers.
// It knows no structure of the format: each writer says what goes where.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tests/support/LittleEndian.h"

namespace hlpbuild {

using Bytes = std::vector<std::uint8_t>;

class ByteWriter {
public:
    ByteWriter() = default;
    explicit ByteWriter(Bytes& out) : m_out(&out) {}
    ByteWriter(const ByteWriter&) = delete;
    ByteWriter& operator=(const ByteWriter&) = delete;

    void u8(std::uint32_t value);
    void u16(std::uint32_t value);
    void u32(std::uint32_t value);
    void i16(int value) { u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))); }
    void i32(std::int64_t value) { u32(static_cast<std::uint32_t>(value)); }
    void bytes(std::span<const std::uint8_t> data);
    void text(std::string_view text);       // without a terminator
    void stringz(std::string_view text);    // followed by a NUL
    void zeros(std::size_t count);
    // A fixed-size field: the text, cut or padded with NULs to `size` bytes.
    void fixedText(std::string_view text, std::size_t size);

    // The format's compressed numbers. Unsigned short: one byte 2v while
    // v < 128, else two bytes 2v+1 (little-endian). Signed short: the same
    // with the value biased by 64 (one byte) or 16384 (two bytes).
    // Unsigned long: a word 2v while v < 32768, else a long 2v+1. Signed
    // long: a word biased by 16384; values outside -16384..16383 throw,
    // since the description's bias for the four-byte form is uncertain.
    void compressedUnsignedShort(unsigned value);
    void compressedSignedShort(int value);
    void compressedUnsignedLong(std::uint32_t value);
    void compressedSignedLong(int value);

    std::size_t size() const { return m_out->size(); }
    Bytes& data() { return *m_out; }

private:
    Bytes m_own;
    Bytes* m_out = &m_own;
};

// Values over bytes already written, and read back (bounds-checked).
using discmenu::bytes::put16At;
using discmenu::bytes::put32At;
using discmenu::bytes::read16At;
using discmenu::bytes::read32At;

}  // namespace hlpbuild
