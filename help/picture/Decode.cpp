/*
 * Turns the bytes of a picture file into one drawable image with its hotspots. The file is split
 * into pictures, every header is read, and the headers alone decide which picture is chosen. Only
 * that one has its pixels or records unpacked. Hotspots are then read from the same picture, since
 * their offsets count from its start.
 */
#include <string>
#include <vector>

#include "help/picture/PictureBytes.h"
#include "help/picture/ChooseResolution.h"
#include "help/picture/DeviceDependentBitmap.h"
#include "help/picture/DeviceIndependentBitmap.h"
#include "help/picture/Hotspots.h"
#include "help/picture/MetafilePicture.h"
#include "help/picture/Picture.h"
#include "help/picture/PictureFile.h"
#include "help/picture/PictureHeader.h"

namespace help::picture {

namespace {

// A zero offset or size means the picture has no hotspots, which is no error; a block that is
// claimed but runs past the picture throws in slice.
std::vector<Hotspot> hotspotsOf(std::span<const std::uint8_t> picture, std::uint32_t offset, std::uint32_t size) {
    if (offset == 0 || size == 0) return {};
    return readHotspots(slice(picture, offset, size, "hotspot block"));
}

DecodedPicture decodeBitmap(const BitmapHeader& header, std::span<const std::uint8_t> picture) {
    Bitmap bitmap = header.deviceIndependent ? decodeDeviceIndependent(header, picture)
                                             : decodeDeviceDependent(header, picture);
    bitmap.dpiX = dotsPerInch(header.dpiX);
    bitmap.dpiY = dotsPerInch(header.dpiY);
    // Just the value 1 asks for transparency; 0 and larger counts leave the bitmap opaque.
    bitmap.transparent = header.coloursImportant == 1;
    return {std::move(bitmap), hotspotsOf(picture, header.hotspotOffset, header.hotspotSize)};
}

DecodedPicture decodeMetafilePicture(const MetafileHeader& header, std::span<const std::uint8_t> picture) {
    return {decodeMetafile(header, picture), hotspotsOf(picture, header.hotspotOffset, header.hotspotSize)};
}

}  // namespace

DecodedPicture decode(std::span<const std::uint8_t> shgOrMrb, int screenDpi) {
    const auto pictures = picturesOf(shgOrMrb);
    std::vector<PictureHeader> headers;
    headers.reserve(pictures.size());
    // One header per picture in the same order, so the chosen index serves both lists. This runs
    // outside the try below, so a bad header in any picture fails the whole decode.
    for (const auto& picture : pictures) headers.push_back(readPictureHeader(picture));
    const std::size_t chosen = chooseResolution(headers, screenDpi);
    const auto picture = pictures[chosen];
    try {
        if (const auto* bitmap = std::get_if<BitmapHeader>(&headers[chosen])) return decodeBitmap(*bitmap, picture);
        return decodeMetafilePicture(std::get<MetafileHeader>(headers[chosen]), picture);
    } catch (const BadPicture& error) {
        if (pictures.size() == 1) throw;
        // Numbered from 1 for the reader: index 0 of three becomes "picture 1 of 3".
        throw BadPicture("picture " + std::to_string(chosen + 1) + " of " + std::to_string(pictures.size()) +
                         ": " + error.what());
    }
}

}  // namespace help::picture
