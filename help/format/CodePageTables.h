#pragma once
// Data of the single-byte Windows code pages the reader converts from.
#include <array>
#include <cstdint>

namespace help {

using UpperHalf = std::array<char32_t, 128>;

struct SingleBytePage {
    int codePage;
    const UpperHalf* table;
};

// The table for bytes 0x80..0xFF of `codePage`, or null when it is not a
// single-byte page this reader knows. Bytes below 0x80 are ASCII in all of them.
const UpperHalf* singleByteUpperHalf(int codePage);

}  // namespace help
