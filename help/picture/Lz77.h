#pragma once
// WinHelp's LZ77: a flag byte, read from its lowest bit, says for each of
// the next eight items whether it is a literal byte (bit clear) or a word
// holding a distance (low 12 bits, plus one) back into the output and a
// length (high 4 bits, plus three) to copy from there. Used for pictures,
// |TOPIC blocks and phrases.
//
// Does not grow the output past `outputLimit` bytes: a stream that would
// is damaged, and so is one that copies from before its own start or ends
// inside a distance word. Each throws BadPicture.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace help::picture {

std::vector<std::uint8_t> expandLz77(std::span<const std::uint8_t> packed, std::size_t outputLimit);

// The most bytes LZ77 can make of `packedSize` bytes: a flag byte and eight
// words of 2 bytes make at most 8 * 18 bytes.
constexpr std::uint64_t lz77MaximumExpansion(std::uint64_t packedSize) {
    return (packedSize * 8 * 18 + 16) / 17;
}

}  // namespace help::picture
