/*
 * Decodes device-independent bitmaps from two sources that share the palette code and toBitmap.
 * For a picture, the parsed header says where palette and packed pixels lie; a metafile's DIB is
 * read front to back by one reader, header, palette, then pixels, so the order of reads matters
 * there. Both entry points run inside readingPicture, so a read past the end comes out as
 * BadPicture.
 */
#include "help/picture/DeviceIndependentBitmap.h"

#include <string>
#include <vector>

#include "help/picture/BitmapData.h"
#include "help/format/ByteReader.h"
#include "help/picture/PictureBytes.h"
#include "help/picture/Pixels.h"

namespace help::picture {

namespace {

constexpr int dibRowAlignment = 4;

// Palette entries a DIB carries: `coloursUsed`, or all its bit count can
// index when that is 0. More than the bit count can index is a lie.
std::uint64_t paletteSize(std::uint32_t coloursUsed, int bitCount) {
    // Pixels of more than 8 bits need no palette, but entries may still be present: their count is
    // returned so that the reader steps over them to the pixels.
    if (bitCount > 8) return coloursUsed;
    const std::uint32_t full = 1u << bitCount;
    if (coloursUsed > full)
        throw BadPicture("the palette claims " + std::to_string(coloursUsed) + " colours for " +
                         std::to_string(bitCount) + " bits per pixel");
    return coloursUsed == 0 ? full : coloursUsed;
}

std::vector<std::uint32_t> readPalette(ByteReader& reader, std::uint64_t count, int entryBytes) {
    // Checked before the reserve, so a false count cannot allocate more than the bytes at hand
    // justify. The product is taken in 64 bits, where a 32-bit count times 4 cannot overflow.
    if (count * static_cast<std::uint64_t>(entryBytes) > reader.remaining())
        throw BadPicture("the palette of " + std::to_string(count) + " colours runs past the end");
    std::vector<std::uint32_t> palette;
    palette.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto entry = reader.bytes(static_cast<std::size_t>(entryBytes));
        // Entries are stored blue, green, red: bytes 10 20 30 (hex) become 0xFF302010. A fourth
        // byte, where there is one, is ignored.
        palette.push_back(0xFF000000u | static_cast<std::uint32_t>(entry[2]) << 16 |
                          static_cast<std::uint32_t>(entry[1]) << 8 | entry[0]);
    }
    return palette;
}

Bitmap readDib(const BitmapHeader& header, std::span<const std::uint8_t> picture) {
    const PixelLayout layout = layoutOf(header, dibRowAlignment, true);
    ByteReader reader(from(picture, header.paletteOffset, "palette"), "bitmap palette");
    const auto palette = readPalette(reader, paletteSize(header.coloursUsed, header.bitCount), 4);
    const Unpacked bits = unpackBitmapData(header, picture, layout);
    Bitmap bitmap = toBitmap(layout, bits.bytes, palette);
    bitmap.mended = bits.mended;
    return bitmap;
}

Bitmap readPackedDib(std::span<const std::uint8_t> dib) {
    ByteReader reader(dib, "metafile bitmap");
    const std::uint32_t headerSize = reader.u32();
    PixelLayout layout;
    std::uint32_t coloursUsed = 0;
    int paletteEntryBytes = 4;
    // The 12-byte header has 16-bit sizes and no colour count, so coloursUsed stays 0 and
    // paletteSize gives the full palette, in entries of 3 bytes.
    if (headerSize == 12) {
        layout.width = reader.u16();
        layout.height = reader.u16();
        layout.planes = reader.u16();
        layout.bitsPerPixel = reader.u16();
        paletteEntryBytes = 3;
    } else if (headerSize >= 40) {
        const auto width = static_cast<std::int32_t>(reader.u32());
        const auto height = static_cast<std::int32_t>(reader.u32());
        layout.planes = reader.u16();
        layout.bitsPerPixel = reader.u16();
        const std::uint32_t compression = reader.u32();
        if (compression != 0)
            throw BadPicture("metafile bitmap: compression " + std::to_string(compression) + " is not supported");
        reader.skip(12);
        coloursUsed = reader.u32();
        // 36 header bytes are read by now, the size field included. A 40-byte header leaves 4 to
        // skip; a longer one has its extra fields skipped too, which puts the reader at the
        // palette.
        reader.skip(headerSize - 36);
        // A negative height marks rows stored top to bottom.
        layout.width = width;
        layout.bottomUp = height >= 0;
        // A height of -200 means 200 rows. INT32_MIN has no positive counterpart in an int, so it
        // becomes 0 rather than overflow.
        layout.height = height == INT32_MIN ? 0 : (height < 0 ? -height : height);
    } else {
        throw BadPicture("metafile bitmap: unknown header size " + std::to_string(headerSize));
    }
    if (layout.planes != 1)
        throw BadPicture("metafile bitmap: " + std::to_string(layout.planes) + " planes");
    // Comes before the width is cast to unsigned and before paletteSize shifts by the bit count.
    checkLayout(layout, "metafile bitmap");
    layout.rowBytes = rowBytes(static_cast<std::uint64_t>(layout.width), layout.bitsPerPixel, dibRowAlignment);
    // Must be read before the size check below: only then does remaining() count the bytes from
    // the first pixel on.
    const auto palette = readPalette(reader, paletteSize(coloursUsed, layout.bitsPerPixel), paletteEntryBytes);
    const std::uint64_t needed = pixelBytes(layout);
    if (needed > reader.remaining())
        throw BadPicture("metafile bitmap: " + std::to_string(layout.width) + " x " +
                         std::to_string(layout.height) + " pixels need " + std::to_string(needed) +
                         " bytes, only " + std::to_string(reader.remaining()) + " follow");
    return toBitmap(layout, reader.bytes(static_cast<std::size_t>(needed)), palette);
}

}  // namespace

Bitmap decodeDeviceIndependent(const BitmapHeader& header, std::span<const std::uint8_t> picture) {
    return readingPicture([&] { return readDib(header, picture); });
}

Bitmap decodePackedDib(std::span<const std::uint8_t> dib) {
    return readingPicture([&] { return readPackedDib(dib); });
}

}  // namespace help::picture
