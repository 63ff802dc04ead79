/*
 * Decodes a device-dependent bitmap: the header gives the pixel layout, the data is unpacked to
 * fit it, and toBitmap makes ARGB from that with one of two fixed palettes. A note of what
 * unpacking mended goes out with the bitmap.
 */
#include "help/picture/DeviceDependentBitmap.h"

#include <array>

#include "help/picture/BitmapData.h"
#include "help/picture/Pixels.h"

namespace help::picture {

namespace {

constexpr int ddbRowAlignment = 2;

constexpr std::array<std::uint32_t, 2> monochromePalette{0xFF000000, 0xFFFFFFFF};

// The standard 16 colours in index order: the dark ones, light grey, dark
// grey, then the bright ones.
constexpr std::array<std::uint32_t, 16> sixteenColourPalette{
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

}  // namespace

Bitmap decodeDeviceDependent(const BitmapHeader& header, std::span<const std::uint8_t> picture) {
    if (header.bitCount == 8)
        throw BadPicture("an 8-bit device-dependent bitmap holds no palette to take its colours from");
    const PixelLayout layout = layoutOf(header, ddbRowAlignment, false);
    // Planes add to the index depth: 4 planes of 1 bit make 4 index bits and take the 16 colours,
    // 1 plane of 1 bit is monochrome. 24-bit pixels carry their own colours.
    const int indexBits = layout.bitsPerPixel * layout.planes;
    const std::span<const std::uint32_t> palette =
        indexBits == 1 ? std::span<const std::uint32_t>(monochromePalette)
                       : std::span<const std::uint32_t>(sixteenColourPalette);
    const Unpacked bits = unpackBitmapData(header, picture, layout);
    Bitmap bitmap = toBitmap(layout, bits.bytes, palette);
    bitmap.mended = bits.mended;
    return bitmap;
}

}  // namespace help::picture
