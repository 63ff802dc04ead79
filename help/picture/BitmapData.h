#pragma once
// The packed pixel data of a bitmap picture, unpacked. Refuses, before
// unpacking anything, a bitmap whose pixels need more bytes than its packed
// data could expand to, so that a header claiming a huge size costs no
// allocation. Data that runs past the pixels or stops short of them is
// mended (see unpack).
#include <cstdint>
#include <span>
#include <vector>

#include "help/picture/Packing.h"
#include "help/picture/PictureHeader.h"
#include "help/picture/Pixels.h"

namespace help::picture {

Unpacked unpackBitmapData(const BitmapHeader& header, std::span<const std::uint8_t> picture,
                                           const PixelLayout& layout);

// The part of a bitmap header every bitmap kind shares in its layout.
PixelLayout layoutOf(const BitmapHeader& header, int rowAlignment, bool bottomUp);

}  // namespace help::picture
