#pragma once
// Walks the records of a Windows metafile (WMF): an 18-byte header, then
// records of a size in 16-bit words (including its own 6 bytes of size
// and function), a function number and parameters, up to the end record
// (function 0). What the records mean is the player's business.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace help::picture {

struct WmfRecord {
    std::uint16_t function = 0;
    std::span<const std::uint8_t> parameters;

    std::size_t words() const { return parameters.size() / 2; }
    // The parameter word `index`, or 0 past the record's end: the player
    // checks a record's size against what it reads before trusting values.
    std::uint16_t word(std::size_t index) const;
    std::int16_t signedWord(std::size_t index) const { return static_cast<std::int16_t>(word(index)); }
    std::uint32_t dword(std::size_t index) const { return word(index) | static_cast<std::uint32_t>(word(index + 1)) << 16; }
    // The parameters from word `index` on (empty past the end).
    std::span<const std::uint8_t> bytesFrom(std::size_t index) const;
};

// Checks the metafile header: BadPicture for one cut short or of another
// format.
void checkWmfHeader(std::span<const std::uint8_t> metafile);

class WmfRecords {
public:
    explicit WmfRecords(std::span<const std::uint8_t> metafile);  // checks the header

    // The next record, or nothing at the end record, at the end of the
    // bytes, or at a record whose size lies (then `stopReason` says so).
    std::optional<WmfRecord> next();
    const std::string& stopReason() const { return m_stopReason; }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
    std::string m_stopReason;
};

}  // namespace help::picture
