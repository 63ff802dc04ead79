#pragma once
// Reads little-endian values from a picture's bytes, every read checked
// against the end: a read past it throws BadPicture naming what was read.
// Also reads WinHelp's "compressed" values, which take one size when small
// and twice that when the low bit of the first part is set.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace help::picture {

class ByteReader {
public:
    // `what`: the part of the picture read, used in error messages.
    ByteReader(std::span<const std::uint8_t> bytes, std::string_view what);

    std::uint8_t byte(std::string_view field);
    std::uint16_t word(std::string_view field);
    std::uint32_t dword(std::string_view field);
    std::uint16_t compressedWord(std::string_view field);   // 1 or 2 bytes
    std::uint32_t compressedDword(std::string_view field);  // 2 or 4 bytes
    std::string stringZ(std::string_view field);            // NUL-terminated
    std::span<const std::uint8_t> bytes(std::size_t count, std::string_view field);

    std::size_t position() const { return m_position; }
    std::size_t remaining() const { return m_bytes.size() - m_position; }

private:
    void need(std::size_t count, std::string_view field) const;

    std::span<const std::uint8_t> m_bytes;
    std::string m_what;
    std::size_t m_position = 0;
};

// The part of `bytes` from `offset` to its end, or BadPicture naming `field`
// when the offset lies past the end.
std::span<const std::uint8_t> from(std::span<const std::uint8_t> bytes, std::uint64_t offset,
                                   std::string_view field);

// `count` bytes of `bytes` from `offset`, or BadPicture naming `field`.
std::span<const std::uint8_t> slice(std::span<const std::uint8_t> bytes, std::uint64_t offset,
                                    std::uint64_t count, std::string_view field);

}  // namespace help::picture
