/*
 * Picks one picture out of an SHG or MRB file and decodes it together with its hotspots. Headers
 * are read first, because the ranking compares them all; images are then decoded in ranked order
 * until one succeeds. BadPicture is what moves the work on to the next picture. The faults
 * gathered on the way go into the result's mended note or, if nothing decodes, the first of them
 * into the exception.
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

// A zero offset or size means no hotspots. A block that lies outside the picture makes slice
// throw, which rejects the whole picture, image included, and decode tries the next.
std::vector<Hotspot> hotspotsOf(std::span<const std::uint8_t> picture, std::uint32_t offset, std::uint32_t size) {
    if (offset == 0 || size == 0) return {};
    return readHotspots(slice(picture, offset, size, "hotspot block"));
}

DecodedPicture decodeBitmap(const BitmapHeader& header, std::span<const std::uint8_t> picture) {
    Bitmap bitmap = header.deviceIndependent ? decodeDeviceIndependent(header, picture)
                                             : decodeDeviceDependent(header, picture);
    // The same fallback as in the ranking, so a header giving 0 is both ranked and stored as 96.
    bitmap.dpiX = dotsPerInch(header.dpiX);
    bitmap.dpiY = dotsPerInch(header.dpiY);
    // Values other than 1, nonzero ones included, leave the bitmap opaque.
    bitmap.transparent = header.coloursImportant == 1;
    return {std::move(bitmap), hotspotsOf(picture, header.hotspotOffset, header.hotspotSize)};
}

DecodedPicture decodeMetafilePicture(const MetafileHeader& header, std::span<const std::uint8_t> picture) {
    return {decodeMetafile(header, picture), hotspotsOf(picture, header.hotspotOffset, header.hotspotSize)};
}

}  // namespace

DecodedPicture decode(std::span<const std::uint8_t> shgOrMrb, int screenDpi) {
    const auto pictures = picturesOf(shgOrMrb);
    // A picture whose header cannot be read is left out of the choice; its
    // fault is kept in case no other picture can be shown either.
    std::vector<PictureHeader> headers;
    // If the first of three headers is unreadable, placeOf starts with 1, and messages call
    // headers[0] picture 2.
    std::vector<std::size_t> placeOf;  // headers[i] is picture placeOf[i] of the file
    std::vector<std::string> faults;
    const auto named = [&](std::size_t place, const std::string& fault) {
        return pictures.size() == 1 ? fault
                                    : "picture " + std::to_string(place + 1) + " of " + std::to_string(pictures.size()) +
                                          ": " + fault;
    };
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        try {
            headers.push_back(readPictureHeader(pictures[i]));
            placeOf.push_back(i);
        } catch (const BadPicture& error) {
            faults.push_back(named(i, error.what()));
        }
    }
    if (headers.empty()) throw BadPicture(faults.front());
    std::vector<std::string> skipped;
    for (const std::size_t chosen : resolutionOrder(headers, screenDpi)) {
        const auto picture = pictures[placeOf[chosen]];
        try {
            DecodedPicture decoded = std::holds_alternative<BitmapHeader>(headers[chosen])
                                         ? decodeBitmap(std::get<BitmapHeader>(headers[chosen]), picture)
                                         : decodeMetafilePicture(std::get<MetafileHeader>(headers[chosen]), picture);
            // A reference into decoded, so that the note written below travels with the returned
            // picture.
            std::string& mended = decoded.mended;
            std::visit([&](const auto& image) { mended = image.mended; }, decoded.image);
            if (!skipped.empty() || !faults.empty()) {
                std::string notes;
                for (const auto& fault : skipped) notes += fault + "; ";
                for (const auto& fault : faults) notes += fault + "; ";
                // With the better of two pictures skipped, this reads "picture 1 of 2: ...;
                // picture 2 is shown instead", then the shown picture's own mended text if it has
                // any.
                mended = notes + "picture " + std::to_string(placeOf[chosen] + 1) + " is shown instead" +
                         (mended.empty() ? "" : "; " + mended);
            }
            return decoded;
        } catch (const BadPicture& error) {
            skipped.push_back(named(placeOf[chosen], error.what()));
        }
    }
    // None decodes: the fault of the one that would have been shown.
    throw BadPicture(skipped.front());
}

}  // namespace help::picture
