#pragma once
// How a picture's data is packed (the byte after its type), and unpacking
// it to exactly the size the picture's header says it has.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace help::picture {

enum class Packing : std::uint8_t { Raw = 0, RunLength = 1, Lz77 = 2, Lz77RunLength = 3 };

Packing packingFromByte(std::uint8_t value);  // BadPicture for values above 3

// The most bytes `packedSize` bytes can unpack to with `packing`: what a
// header may claim before its claim is known to be a lie.
std::uint64_t maximumUnpackedSize(Packing packing, std::uint64_t packedSize);

// What unpacking made: always exactly the size asked for.
struct Unpacked {
    std::vector<std::uint8_t> bytes;
    // "" when the data made exactly that size. Otherwise what was mended,
    // naming `what`: data that ran past the size was clipped, and data that
    // stopped short of it was filled in with zero bytes, as the old viewer
    // drew such pictures. Callers keep `size` within maximumUnpackedSize of
    // the packed bytes, so filling in never costs memory out of proportion.
    std::string mended;
};

// Unpacks to exactly `size` bytes. Data that cannot be unpacked at all (an
// LZ77 reference before the start of the output) throws BadPicture naming
// `what`.
Unpacked unpack(Packing packing, std::span<const std::uint8_t> packed, std::size_t size, std::string_view what);

}  // namespace help::picture
