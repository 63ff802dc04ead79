/*
 * Splits a picture container into one view per picture, copying no bytes, so the result must not
 * outlive the file's buffer. The table is read inside readingPicture, which makes a table cut
 * short fail with BadPicture, just as the explicit checks do.
 */
#include "help/picture/PictureFile.h"

#include <string>

#include "help/format/ByteReader.h"
#include "help/picture/Limits.h"
#include "help/picture/Picture.h"
#include "help/picture/PictureBytes.h"

namespace help::picture {

namespace {

constexpr std::uint16_t singleMagic = 0x506C;  // "lP"
constexpr std::uint16_t multipleMagic = 0x706C;  // "lp"

std::vector<std::span<const std::uint8_t>> readPictures(std::span<const std::uint8_t> file) {
    ByteReader reader(file, "picture file");
    const std::uint16_t magic = reader.u16();
    if (magic != singleMagic && magic != multipleMagic)
        throw BadPicture("not an SHG or MRB picture (magic " + std::to_string(magic) + ")");
    const std::uint16_t count = reader.u16();
    if (count == 0) throw BadPicture("the picture file holds no picture");
    // Refused before the loop, so a false count can't drive it.
    if (count > maximumPictures)
        throw BadPicture("the picture file claims " + std::to_string(count) + " pictures");
    std::vector<std::span<const std::uint8_t>> pictures;
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint32_t offset = reader.u32();
        const auto picture = from(file, offset, "picture " + std::to_string(i + 1));
        // from accepts an offset equal to the file's size, but such a picture would lack even its
        // type byte.
        if (picture.empty())
            throw BadPicture("picture " + std::to_string(i + 1) + " starts at the end of the file");
        // The span runs to the file's end, so it usually overlaps the pictures stored behind it.
        pictures.push_back(picture);
    }
    return pictures;
}

}  // namespace

std::vector<std::span<const std::uint8_t>> picturesOf(std::span<const std::uint8_t> file) {
    return readingPicture([&] { return readPictures(file); });
}

}  // namespace help::picture
