#pragma once
// Bounds-checked little-endian reads over a span of a help file, and the
// compressed integers of WinHelp's topic records. A read past the end
// throws FormatError naming what was being read; nothing here allocates
// more than the bytes it returns.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace help {

// What is wrong with a file, without its name: readHelpFile and
// parseHelpFile put the name in front and throw BadHelpFile.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Bytes = std::span<const std::uint8_t>;

class ByteReader {
public:
    // `what` names the data in messages ("|SYSTEM", "a |TOPIC record").
    ByteReader(Bytes data, std::string_view what) : m_data(data), m_what(what) {}

    std::size_t position() const { return m_pos; }
    std::size_t size() const { return m_data.size(); }
    std::size_t remaining() const { return m_data.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_data.size(); }
    void seek(std::size_t position);
    void skip(std::size_t count);

    std::uint8_t u8();
    std::int8_t s8() { return static_cast<std::int8_t>(u8()); }
    std::uint16_t u16();
    std::int16_t s16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32();
    std::int32_t s32() { return static_cast<std::int32_t>(u32()); }
    Bytes bytes(std::size_t count);
    // A NUL-terminated string; the NUL is consumed, not returned. A string
    // that runs to the end of the data without a NUL is taken as it is.
    std::string stringz();
    // A fixed field of `count` bytes holding a NUL-terminated (or full) string.
    std::string fixedString(std::size_t count);

    // WinHelp's compressed integers: the low bit of the first byte (or
    // word) says whether one more byte (or word) follows.
    std::uint16_t compressedU16();
    std::int16_t compressedS16();
    std::uint32_t compressedU32();
    std::int32_t compressedS32();

    [[noreturn]] void fail(std::string_view problem) const;

private:
    void need(std::size_t count) const;

    Bytes m_data;
    std::string_view m_what;
    std::size_t m_pos = 0;
};

std::uint16_t readU16(Bytes data, std::size_t at);
std::uint32_t readU32(Bytes data, std::size_t at);

}  // namespace help
