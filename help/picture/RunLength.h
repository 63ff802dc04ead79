#pragma once
// WinHelp pictures' run-length packing: a count byte with its top bit set
// is followed by (count & 0x7F) bytes to copy; without it, by one byte to
// repeat count times.
//
// Never grows the output past `outputLimit` bytes. Help compilers sometimes
// wrote a last run that goes past a picture's end, or stopped inside one;
// the old viewer drew such pictures, so what runs past is clipped and what
// a cut run holds is kept, and the result says which happened.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace help::picture {

struct RunLengthOutput {
    std::vector<std::uint8_t> bytes;  // at most outputLimit
    std::string clipped;              // "" or where the data ran past its output, or ended inside a run
};

RunLengthOutput expandRunLength(std::span<const std::uint8_t> packed, std::size_t outputLimit);

// The most bytes run-length packing can make of `packedSize` bytes: two
// bytes make a run of at most 127.
constexpr std::uint64_t runLengthMaximumExpansion(std::uint64_t packedSize) {
    return (packedSize + 1) / 2 * 127;
}

}  // namespace help::picture
