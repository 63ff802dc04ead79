#pragma once
// The header in front of each picture of an SHG/MRB: its type (bitmap or
// metafile), packing, size, resolution and where its data and hotspots lie
// (offsets from the type byte). Read apart from the data so that a choice
// among resolutions costs nothing but headers.
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>

#include "help/picture/Packing.h"

namespace help::picture {

struct BitmapHeader {
    bool deviceIndependent = true;   // type 6 (DIB); type 5 is a DDB
    Packing packing = Packing::Raw;
    std::uint32_t dpiX = 0, dpiY = 0;
    std::uint16_t planes = 1, bitCount = 1;
    std::uint32_t width = 0, height = 0;
    std::uint32_t coloursUsed = 0, coloursImportant = 0;
    std::uint32_t packedSize = 0, hotspotSize = 0;
    std::uint32_t packedOffset = 0, hotspotOffset = 0;
    std::size_t paletteOffset = 0;   // where a DIB's palette starts, just behind this header
};

struct MetafileHeader {
    Packing packing = Packing::Raw;
    std::uint16_t mappingMode = 0;
    std::uint16_t width = 0, height = 0;  // the extent, in the mapping mode's units
    std::uint32_t unpackedSize = 0, packedSize = 0, hotspotSize = 0;
    std::uint32_t packedOffset = 0, hotspotOffset = 0;
};

using PictureHeader = std::variant<BitmapHeader, MetafileHeader>;

// BadPicture for an unknown picture type or packing, or a header cut short.
PictureHeader readPictureHeader(std::span<const std::uint8_t> picture);

}  // namespace help::picture
