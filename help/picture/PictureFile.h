#pragma once
// The SHG/MRB container: the magic "lP" (0x506C) or "lp" (0x706C), the
// number of pictures, and each picture's offset from the magic. Either
// magic may hold several pictures: some multi-resolution files carry the
// single-picture magic.
#include <cstdint>
#include <span>
#include <vector>

namespace help::picture {

// Each picture's bytes, from its type byte to the end of the file: the
// offsets inside a picture count from its type byte. BadPicture for a
// wrong magic, no pictures, more than maximumPictures, or an offset that
// lies outside the file.
std::vector<std::span<const std::uint8_t>> picturesOf(std::span<const std::uint8_t> file);

}  // namespace help::picture
