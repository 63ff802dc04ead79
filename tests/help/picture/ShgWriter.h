#pragma once
// Builds SHG/MRB pictures byte by byte, as the format describes them, for
// the picture tests: headers with WinHelp's compressed values, palettes,
// pixel rows, the two packings, hotspot blocks. Every field can be given
// a value its data does not bear out, to make damaged pictures.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/LittleEndian.h"

namespace help::picture::testing {

using Bytes = std::vector<std::uint8_t>;

using discmenu::bytes::append16;
using discmenu::bytes::append32;
void putCompressedWord(Bytes& out, std::uint16_t value);
void putCompressedDword(Bytes& out, std::uint32_t value);

struct BitmapOutline {
    std::uint8_t type = 6;                // 6 DIB, 5 DDB
    std::uint8_t packing = 0;             // 0 raw, 1 run-length, 2 LZ77, 3 both
    std::uint32_t dpiX = 96, dpiY = 96;
    std::uint16_t planes = 1, bitCount = 8;
    std::uint32_t width = 1, height = 1;
    std::uint32_t coloursUsed = 0, coloursImportant = 0;
    std::vector<std::uint32_t> palette;   // 0x00RRGGBB, written blue, green, red, 0
    Bytes data;                           // already packed
    std::optional<std::uint32_t> packedSize;  // else data.size()
    Bytes hotspots;                       // a hotspot block, or none
};
Bytes bitmapPicture(const BitmapOutline& outline);

struct MetafileOutline {
    std::uint8_t packing = 0;
    std::uint16_t mappingMode = 8;
    std::uint16_t width = 0, height = 0;
    Bytes data;                           // already packed
    std::optional<std::uint32_t> unpackedSize;  // else data.size(), right for raw data only
    Bytes hotspots;
};
Bytes metafilePicture(const MetafileOutline& outline);

// The container around `pictures`: "lP" for one, "lp" for more.
Bytes pictureFile(const std::vector<Bytes>& pictures);

Bytes packRunLength(const Bytes& raw);
Bytes packLz77(const Bytes& raw);
Bytes pack(std::uint8_t packing, const Bytes& raw);

// Pixel rows of palette indices (bitCount 1, 4, 8) or 0x00RRGGBB colours
// (24), top row first in `pixels`, padded to `alignment` bytes, stored
// bottom row first where `bottomUp`.
Bytes pixelRows(const std::vector<std::uint32_t>& pixels, int width, int height, int bitCount, int alignment,
                bool bottomUp);

struct HotspotOutline {
    std::uint8_t id0 = 0xE3, id1 = 0;
    std::uint16_t x = 0, y = 0, width = 0, height = 0;
    std::uint32_t hash = 0;
    std::string name, target;
};
Bytes hotspotBlock(const std::vector<HotspotOutline>& hotspots, const Bytes& macroData = {});

}  // namespace help::picture::testing
