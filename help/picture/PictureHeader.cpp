/*
 * Decodes the header at the start of one picture into the variant that fits its type byte. The
 * type and packing bytes come first and choose the reader for the rest; both readers share one
 * ByteReader, which carries the position on. Sizes and offsets are returned as the file states
 * them, not compared with the picture's length.
 */
#include "help/picture/PictureHeader.h"

#include <string>

#include "help/format/ByteReader.h"
#include "help/picture/PictureBytes.h"
#include "help/picture/Picture.h"

namespace help::picture {

namespace {

enum : std::uint8_t { deviceDependentType = 5, deviceIndependentType = 6, metafileType = 8 };

BitmapHeader readBitmap(ByteReader& reader, std::uint8_t type, Packing packing) {
    BitmapHeader header;
    header.deviceIndependent = type == deviceIndependentType;
    header.packing = packing;
    // Compressed fields vary in length, so a field's position depends on those before it: reading
    // them out of order would misread the rest of the header.
    header.dpiX = reader.compressedU32();
    header.dpiY = reader.compressedU32();
    header.planes = reader.compressedU16();
    header.bitCount = reader.compressedU16();
    header.width = reader.compressedU32();
    header.height = reader.compressedU32();
    header.coloursUsed = reader.compressedU32();
    header.coloursImportant = reader.compressedU32();
    header.packedSize = reader.compressedU32();
    header.hotspotSize = reader.compressedU32();
    header.packedOffset = reader.u32();
    header.hotspotOffset = reader.u32();
    // The reader started at the type byte, so this position is already an offset of the same kind
    // as packedOffset.
    header.paletteOffset = reader.position();
    return header;
}

MetafileHeader readMetafile(ByteReader& reader, Packing packing) {
    MetafileHeader header;
    header.packing = packing;
    header.mappingMode = reader.compressedU16();
    // Unlike a bitmap's width and height, the extent is stored as plain 16-bit words.
    header.width = reader.u16();
    header.height = reader.u16();
    header.unpackedSize = reader.compressedU32();
    header.packedSize = reader.compressedU32();
    header.hotspotSize = reader.compressedU32();
    header.packedOffset = reader.u32();
    header.hotspotOffset = reader.u32();
    return header;
}

PictureHeader parseHeader(std::span<const std::uint8_t> picture) {
    ByteReader reader(picture, "picture header");
    const std::uint8_t type = reader.u8();
    // Decoded before the type is examined, because both kinds of header have it in the same place.
    const Packing packing = packingFromByte(reader.u8());
    switch (type) {
    case deviceDependentType:
    case deviceIndependentType: return readBitmap(reader, type, packing);
    case metafileType: return readMetafile(reader, packing);
    default: throw BadPicture("unknown picture type " + std::to_string(type));
    }
}

}  // namespace

PictureHeader readPictureHeader(std::span<const std::uint8_t> picture) {
    return readingPicture([&] { return parseHeader(picture); });
}

}  // namespace help::picture
