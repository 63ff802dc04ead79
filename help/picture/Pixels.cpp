/*
 * Sizes, checks and unpacks rows of packed pixels. A layout should pass checkLayout before its
 * pixelBytes is trusted or toBitmap runs, since toBitmap tests neither the dimensions nor the
 * length of its input. toBitmap then builds each pixel from three colour bytes, or from a palette
 * index gathered across the planes, and writes the rows top down.
 */
#include "help/picture/Pixels.h"

#include <string>

#include "help/picture/Limits.h"

namespace help::picture {

std::size_t rowBytes(std::uint64_t width, int bitsPerPixel, int alignment) {
    const std::uint64_t bits = width * static_cast<std::uint64_t>(bitsPerPixel);
    const std::uint64_t alignBits = static_cast<std::uint64_t>(alignment) * 8;
    // Rounds up to whole alignment units: 5 pixels of 24 bits are 120 bits, and with 4-byte
    // alignment (120 + 31) / 32 = 4 units, which is 16 bytes for 15 bytes of pixels.
    return static_cast<std::size_t>((bits + alignBits - 1) / alignBits * alignment);
}

std::uint64_t pixelBytes(const PixelLayout& layout) {
    return static_cast<std::uint64_t>(layout.rowBytes) * static_cast<std::uint64_t>(layout.planes) *
           static_cast<std::uint64_t>(layout.height);
}

void checkLayout(const PixelLayout& layout, std::string_view what) {
    const std::string name(what);
    const int bits = layout.bitsPerPixel;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
        throw BadPicture(name + ": " + std::to_string(bits) + " bits per pixel are not supported");
    // Several planes are allowed with 1-bit pixels alone, where each plane adds one bit to the
    // index; 8 planes thus give an index of at most 255.
    if (layout.planes < 1 || (layout.planes > 1 && bits != 1) || layout.planes > 8)
        throw BadPicture(name + ": " + std::to_string(layout.planes) + " planes of " +
                         std::to_string(bits) + " bits are not supported");
    if (layout.width <= 0 || layout.height <= 0)
        throw BadPicture(name + ": it is " + std::to_string(layout.width) + " x " +
                         std::to_string(layout.height) + " pixels");
    // Both sides are known to be positive here, so the casts keep their values; the product is
    // taken in 64 bits so that it can't overflow before the comparison.
    if (static_cast<std::uint32_t>(layout.width) > maximumSide ||
        static_cast<std::uint32_t>(layout.height) > maximumSide ||
        static_cast<std::uint64_t>(layout.width) * static_cast<std::uint64_t>(layout.height) > maximumPixels)
        throw BadPicture(name + ": " + std::to_string(layout.width) + " x " +
                         std::to_string(layout.height) + " pixels is larger than a help picture can be");
}

namespace {

constexpr std::uint32_t opaqueBlack = 0xFF000000;

std::uint32_t fromPalette(std::span<const std::uint32_t> palette, unsigned index) {
    return index < palette.size() ? palette[index] : opaqueBlack;
}

unsigned packedIndex(const std::uint8_t* row, int x, int bitsPerPixel) {
    switch (bitsPerPixel) {
    // The leftmost pixel is the top bit: x = 10 reads bit 5 of byte 1.
    case 1: return row[x / 8] >> (7 - x % 8) & 1;
    // The left pixel of a pair sits in the high four bits.
    case 4: return (x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
    default: return row[x];
    }
}

}  // namespace

Bitmap toBitmap(const PixelLayout& layout, std::span<const std::uint8_t> bits,
                std::span<const std::uint32_t> palette) {
    Bitmap bitmap;
    bitmap.width = layout.width;
    bitmap.height = layout.height;
    bitmap.argb.resize(static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height));
    // The planes of one row lie one after another, so a step to the next row skips all of them.
    const std::size_t lineBytes = layout.rowBytes * static_cast<std::size_t>(layout.planes);
    for (int y = 0; y < layout.height; ++y) {
        // With a height of 4 and bottomUp set, target row 0 comes from source row 3.
        const int sourceRow = layout.bottomUp ? layout.height - 1 - y : y;
        const std::uint8_t* line = bits.data() + static_cast<std::size_t>(sourceRow) * lineBytes;
        std::uint32_t* target = bitmap.argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(layout.width);
        for (int x = 0; x < layout.width; ++x) {
            if (layout.bitsPerPixel == 24) {
                const std::uint8_t* pixel = line + static_cast<std::size_t>(x) * 3;
                // Bytes 10 20 30 (hex) are blue, green, red and become 0xFF302010; the palette
                // isn't consulted.
                target[x] = opaqueBlack | static_cast<std::uint32_t>(pixel[2]) << 16 |
                            static_cast<std::uint32_t>(pixel[1]) << 8 | pixel[0];
                continue;
            }
            // Plane 0 gives the lowest bit: bits 1, 0, 1, 1 from planes 0 to 3 make 1 + 4 + 8 =
            // 13.
            unsigned index = 0;
            for (int plane = 0; plane < layout.planes; ++plane)
                index |= packedIndex(line + static_cast<std::size_t>(plane) * layout.rowBytes, x,
                                     layout.bitsPerPixel) << plane;
            target[x] = fromPalette(palette, index);
        }
    }
    return bitmap;
}

}  // namespace help::picture
