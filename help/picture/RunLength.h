#pragma once
// WinHelp pictures' run-length packing: a count byte with its top bit set
// is followed by (count & 0x7F) bytes to copy; without it, by one byte to
// repeat count times.
//
// Does not grow the output past `outputLimit` bytes; data that would, or
// that ends inside a run, throws BadPicture.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace help::picture {

std::vector<std::uint8_t> expandRunLength(std::span<const std::uint8_t> packed, std::size_t outputLimit);

// The most bytes run-length packing can make of `packedSize` bytes: two
// bytes make a run of at most 127.
constexpr std::uint64_t runLengthMaximumExpansion(std::uint64_t packedSize) {
    return (packedSize + 1) / 2 * 127;
}

}  // namespace help::picture
