#include "help/picture/PictureHeader.h"

#include <string>

#include "help/picture/ByteReader.h"
#include "help/picture/Picture.h"

namespace help::picture {

namespace {

enum : std::uint8_t { deviceDependentType = 5, deviceIndependentType = 6, metafileType = 8 };

BitmapHeader readBitmap(ByteReader& reader, std::uint8_t type, Packing packing) {
    BitmapHeader header;
    header.deviceIndependent = type == deviceIndependentType;
    header.packing = packing;
    header.dpiX = reader.compressedDword("horizontal resolution");
    header.dpiY = reader.compressedDword("vertical resolution");
    header.planes = reader.compressedWord("planes");
    header.bitCount = reader.compressedWord("bit count");
    header.width = reader.compressedDword("width");
    header.height = reader.compressedDword("height");
    header.coloursUsed = reader.compressedDword("colours used");
    header.coloursImportant = reader.compressedDword("colours important");
    header.packedSize = reader.compressedDword("packed size");
    header.hotspotSize = reader.compressedDword("hotspot size");
    header.packedOffset = reader.dword("data offset");
    header.hotspotOffset = reader.dword("hotspot offset");
    header.paletteOffset = reader.position();
    return header;
}

MetafileHeader readMetafile(ByteReader& reader, Packing packing) {
    MetafileHeader header;
    header.packing = packing;
    header.mappingMode = reader.compressedWord("mapping mode");
    header.width = reader.word("width");
    header.height = reader.word("height");
    header.unpackedSize = reader.compressedDword("unpacked size");
    header.packedSize = reader.compressedDword("packed size");
    header.hotspotSize = reader.compressedDword("hotspot size");
    header.packedOffset = reader.dword("data offset");
    header.hotspotOffset = reader.dword("hotspot offset");
    return header;
}

}  // namespace

PictureHeader readPictureHeader(std::span<const std::uint8_t> picture) {
    ByteReader reader(picture, "picture header");
    const std::uint8_t type = reader.byte("picture type");
    const Packing packing = packingFromByte(reader.byte("packing method"));
    switch (type) {
    case deviceDependentType:
    case deviceIndependentType: return readBitmap(reader, type, packing);
    case metafileType: return readMetafile(reader, packing);
    default: throw BadPicture("unknown picture type " + std::to_string(type));
    }
}

}  // namespace help::picture
