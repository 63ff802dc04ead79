#pragma once
// Turns rows of packed pixels (1, 4 or 8 bits of palette index, or 24 bits
// of blue, green, red) into an ARGB Bitmap. Both kinds of bitmap a picture
// holds come through here; they differ in row alignment, row order and
// where the palette comes from.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "help/picture/Picture.h"

namespace help::picture {

struct PixelLayout {
    int width = 0, height = 0;    // pixels
    int bitsPerPixel = 1;         // 1, 4, 8 or 24
    int planes = 1;               // >1 only with 1 bit: each row holds one line per plane
    std::size_t rowBytes = 0;     // bytes of one row of one plane, padding included
    bool bottomUp = false;        // the first row is the bottom one
};

// Bytes of one row of `width` pixels, padded to `alignment` bytes.
std::size_t rowBytes(std::uint64_t width, int bitsPerPixel, int alignment);

// The bytes `layout`'s pixels take.
std::uint64_t pixelBytes(const PixelLayout& layout);

// Checks the layout's width, height, bit count and plane count against the
// ceilings in Limits.h; BadPicture naming `what` otherwise.
void checkLayout(const PixelLayout& layout, std::string_view what);

// `bits` must hold pixelBytes(layout) bytes. An index past the palette's
// end is black, as is an index into an empty palette.
Bitmap toBitmap(const PixelLayout& layout, std::span<const std::uint8_t> bits,
                std::span<const std::uint32_t> palette);

}  // namespace help::picture
