#pragma once
// Device-independent bitmaps (DIBs): rows bottom to top, each padded to
// 4 bytes, with a palette of blue-green-red-reserved entries for 1, 4 and
// 8 bits per pixel.
#include <cstdint>
#include <span>

#include "help/picture/Picture.h"
#include "help/picture/PictureHeader.h"

namespace help::picture {

// A picture of type 6: its palette follows its header; its pixels lie
// packed at the header's data offset.
Bitmap decodeDeviceIndependent(const BitmapHeader& header, std::span<const std::uint8_t> picture);

// A DIB as a metafile record carries it: a BITMAPINFOHEADER (or the older
// 12-byte BITMAPCOREHEADER), its palette, then its pixels, uncompressed.
// BadPicture for a compressed DIB or one cut short.
Bitmap decodePackedDib(std::span<const std::uint8_t> dib);

}  // namespace help::picture
