/*
 * Turns a bitmap header into a checked pixel layout and then unpacks the picture's packed bytes to
 * the size that layout needs, so layoutOf has to run before unpackBitmapData.
 */
#include "help/picture/BitmapData.h"

#include <limits>
#include <string>

#include "help/picture/PictureBytes.h"
#include "help/picture/Limits.h"
#include "help/picture/Picture.h"

namespace help::picture {

PixelLayout layoutOf(const BitmapHeader& header, int rowAlignment, bool bottomUp) {
    // Sides past the ceiling are clamped just above it, so that checkLayout
    // names them rather than an int overflow.
    const auto side = [](std::uint32_t value) {
        // A side of 0xFFFFFFFF would turn into -1 in the cast; clamped first, it becomes
        // maximumSide + 1 and stays positive.
        return static_cast<int>(std::min<std::uint32_t>(value, maximumSide + 1));
    };
    PixelLayout layout;
    layout.width = side(header.width);
    layout.height = side(header.height);
    layout.bitsPerPixel = header.bitCount;
    layout.planes = header.planes;
    layout.bottomUp = bottomUp;
    checkLayout(layout, "bitmap");
    // Worked out only from sides that checkLayout let through, never from a clamped one.
    layout.rowBytes = rowBytes(static_cast<std::uint64_t>(layout.width), layout.bitsPerPixel, rowAlignment);
    return layout;
}

Unpacked unpackBitmapData(const BitmapHeader& header, std::span<const std::uint8_t> picture,
                                           const PixelLayout& layout) {
    const auto packed = slice(picture, header.packedOffset, header.packedSize, "bitmap data");
    const std::uint64_t needed = pixelBytes(layout);
    const std::uint64_t possible = maximumUnpackedSize(header.packing, packed.size());
    // Equality passes, since data packed as tightly as its packing allows can still fill the
    // pixels.
    if (needed > possible)
        throw BadPicture("bitmap of " + std::to_string(layout.width) + " x " + std::to_string(layout.height) +
                         " pixels needs " + std::to_string(needed) + " bytes, but its " +
                         std::to_string(packed.size()) + " packed bytes make at most " +
                         std::to_string(possible));
    return unpack(header.packing, packed, static_cast<std::size_t>(needed), "bitmap data");
}

}  // namespace help::picture
