/*
 * Unpacks a metafile picture's records and works out its size in pixels at 96 dpi. The claimed
 * size is tested before anything is unpacked, and the WMF header is checked on the unpacked bytes,
 * since the packed ones cannot show it.
 */
#include "help/picture/MetafilePicture.h"

#include <array>
#include <string>

#include "help/picture/PictureBytes.h"
#include "help/picture/Limits.h"
#include "help/picture/WmfRecords.h"

namespace help::picture {

namespace {

struct UnitsPerInch {
    int mappingMode;
    int units;  // units to the inch; 96 for the pixels of MM_TEXT
};

constexpr std::array<UnitsPerInch, 8> unitsPerInch{{
    {1, 96},     // MM_TEXT: pixels
    {2, 254},    // MM_LOMETRIC: 0.1 mm
    {3, 2540},   // MM_HIMETRIC: 0.01 mm
    {4, 100},    // MM_LOENGLISH: 0.01 inch
    {5, 1000},   // MM_HIENGLISH: 0.001 inch
    {6, 1440},   // MM_TWIPS
    {7, 2540},   // MM_ISOTROPIC: the extent is given in 0.01 mm
    {8, 2540},   // MM_ANISOTROPIC: likewise
}};

}  // namespace

// Scales by 96 / units and rounds to nearest by adding half a divisor first: 1000 units of
// MM_HIMETRIC give (96000 + 1270) / 2540 = 38. The 64-bit product keeps large extents from
// overflowing. A mode not in the table gives 0.
int pixelsOfExtent(int mappingMode, int extent) {
    for (const auto& entry : unitsPerInch)
        if (entry.mappingMode == mappingMode)
            return static_cast<int>((static_cast<std::int64_t>(extent) * 96 + entry.units / 2) / entry.units);
    return 0;
}

Metafile decodeMetafile(const MetafileHeader& header, std::span<const std::uint8_t> picture) {
    const auto packed = slice(picture, header.packedOffset, header.packedSize, "metafile data");
    const std::uint64_t possible = maximumUnpackedSize(header.packing, packed.size());
    // unpack fills a short result with zeros up to the size asked for, so the claim is held to
    // what the packing could yield: 1000 raw bytes cannot claim 1001.
    if (header.unpackedSize > maximumMetafileBytes || header.unpackedSize > possible)
        throw BadPicture("metafile claims " + std::to_string(header.unpackedSize) + " bytes, but its " +
                         std::to_string(packed.size()) + " packed bytes make at most " + std::to_string(possible));
    Metafile metafile;
    Unpacked records = unpack(header.packing, packed, header.unpackedSize, "metafile data");
    metafile.records = std::move(records.bytes);
    metafile.mended = std::move(records.mended);
    checkWmfHeader(metafile.records);
    metafile.mappingMode = header.mappingMode;
    metafile.extentX = header.width;
    metafile.extentY = header.height;
    metafile.width = pixelsOfExtent(header.mappingMode, header.width);
    metafile.height = pixelsOfExtent(header.mappingMode, header.height);
    return metafile;
}

}  // namespace help::picture
