#pragma once
// Device-dependent bitmaps (DDBs, picture type 5), as old help compilers
// stored them: rows top to bottom, each padded to 2 bytes, one row of each
// plane in turn, and no palette: a monochrome bitmap is black (0) and white
// (1); one of 16 colours takes the standard 16-colour palette. 24 bits are
// blue, green, red. An 8-bit DDB names colours of a palette the picture
// does not hold, and is refused.
#include <cstdint>
#include <span>

#include "help/picture/Picture.h"
#include "help/picture/PictureHeader.h"

namespace help::picture {

Bitmap decodeDeviceDependent(const BitmapHeader& header, std::span<const std::uint8_t> picture);

}  // namespace help::picture
