#pragma once
// How a picture's data is packed (the byte after its type), and unpacking
// it to exactly the size the picture's header says it has.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace help::picture {

enum class Packing : std::uint8_t { Raw = 0, RunLength = 1, Lz77 = 2, Lz77RunLength = 3 };

Packing packingFromByte(std::uint8_t value);  // BadPicture for values above 3

// The most bytes `packedSize` bytes can unpack to with `packing`: what a
// header may claim before its claim is known to be a lie.
std::uint64_t maximumUnpackedSize(Packing packing, std::uint64_t packedSize);

// Unpacks to exactly `size` bytes: data that would make more, or fewer,
// throws BadPicture naming `what`.
std::vector<std::uint8_t> unpack(Packing packing, std::span<const std::uint8_t> packed, std::size_t size,
                                 std::string_view what);

}  // namespace help::picture
