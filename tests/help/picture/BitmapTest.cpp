// Bitmap pictures of each bit count, kind and packing decoded to ARGB, and
// two written by hand to pin the row order, bit order and row padding.
#include <gtest/gtest.h>

#include <string>

#include "help/picture/Picture.h"
#include "tests/help/picture/ShgWriter.h"

namespace help::picture {
namespace {

using namespace testing;

// Builds bitmap pictures in memory, decodes them and compares the ARGB pixels, top row first, with
// values worked out apart from the decoder. The parameterised kinds generate a pixel pattern, lay
// it out as stored rows, pack it and expect the pattern back. That round trip leans on the test's
// own writer, so the hand-written cases give literal bytes for the row and bit layout. The last
// two tests check the resolution and transparency fields and an index past the palette.
struct BitmapCase {
    const char* name;
    std::uint8_t type;      // 6 DIB, 5 DDB
    std::uint16_t bitCount;
    std::uint8_t packing;
};

constexpr int width = 13, height = 5;  // odd, so that every row is padded

// The multipliers are odd, so the 256 indices give 256 different colours and a wrong index shows
// as a wrong pixel. Index 1 gives 0x255B35 and index 0 black.
std::uint32_t dibColour(std::uint32_t index) {
    return (index * 37 & 0xFF) << 16 | (index * 91 & 0xFF) << 8 | (index * 53 & 0xFF);
}

class BitmapKinds : public ::testing::TestWithParam<BitmapCase> {};

TEST_P(BitmapKinds, DecodeToTheirPixels) {
    const BitmapCase& c = GetParam();
    const bool dib = c.type == 6;
    // Zero for 24 bits, which has no palette: the loop below skips the modulus by 0 and the
    // palette loop adds nothing.
    const std::uint32_t colours = c.bitCount == 24 ? 0 : 1u << c.bitCount;
    std::vector<std::uint32_t> values, expected;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (c.bitCount == 24) {
                // The largest parts are 240, 160 and 112, so each stays within its own byte.
                const std::uint32_t rgb = static_cast<std::uint32_t>(x * 20) << 16 | static_cast<std::uint32_t>(y * 40) << 8 |
                                          static_cast<std::uint32_t>((x + y) * 7);
                values.push_back(rgb);
                expected.push_back(0xFF000000 | rgb);
                continue;
            }
            // The sum reaches 56 at most, so 8-bit pictures use indices 0 to 56, while 4 and 1
            // bits wrap at 16 and 2.
            const auto index = static_cast<std::uint32_t>(x * 3 + y * 5) % colours;
            values.push_back(index);
            // A monochrome DDB is black and white.
            expected.push_back(0xFF000000 | (dib ? dibColour(index) : index ? 0xFFFFFF : 0));
        }
    BitmapOutline outline;
    outline.type = c.type;
    outline.packing = c.packing;
    outline.bitCount = c.bitCount;
    outline.width = width;
    outline.height = height;
    // A DDB gets no palette, so its colours must come from the decoder.
    if (dib)
        for (std::uint32_t i = 0; i < colours; ++i) outline.palette.push_back(dibColour(i));
    // Rows are padded to 4 bytes for a DIB and to 2 for a DDB before packing, so the padding is
    // packed too.
    outline.data = pack(c.packing, pixelRows(values, width, height, c.bitCount, dib ? 4 : 2, dib));

    const DecodedPicture decoded = decode(pictureFile({bitmapPicture(outline)}));
    // Throws, and so fails the test, if the picture was decoded to something other than a bitmap.
    const auto& bitmap = std::get<Bitmap>(decoded.image);
    EXPECT_EQ(bitmap.width, width);
    EXPECT_EQ(bitmap.height, height);
    EXPECT_EQ(bitmap.argb, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, BitmapKinds,
    ::testing::Values(BitmapCase{"Dib1Raw", 6, 1, 0}, BitmapCase{"Dib4Raw", 6, 4, 0}, BitmapCase{"Dib8Raw", 6, 8, 0},
                      BitmapCase{"Dib24Raw", 6, 24, 0}, BitmapCase{"Dib8RunLength", 6, 8, 1},
                      BitmapCase{"Dib4Lz77", 6, 4, 2}, BitmapCase{"Dib24Lz77RunLength", 6, 24, 3},
                      BitmapCase{"Dib1Lz77RunLength", 6, 1, 3}, BitmapCase{"Ddb1Raw", 5, 1, 0},
                      BitmapCase{"Ddb1RunLength", 5, 1, 1}, BitmapCase{"Ddb24Lz77", 5, 24, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// 3 x 2 pixels written by hand.
struct HandWritten {
    const char* name;
    std::uint8_t type;
    std::uint16_t bitCount;
    // Entries are 0xRRGGBB, without the alpha that expected has; empty for the DDB.
    std::vector<std::uint32_t> palette;
    Bytes data;
    std::vector<std::uint32_t> expected;  // top row first
};

class HandWrittenBitmaps : public ::testing::TestWithParam<HandWritten> {};

TEST_P(HandWrittenBitmaps, HaveTheirRowsInPlace) {
    BitmapOutline outline;
    outline.type = GetParam().type;
    outline.bitCount = GetParam().bitCount;
    outline.width = 3;
    outline.height = 2;
    outline.palette = GetParam().palette;
    outline.data = GetParam().data;
    EXPECT_EQ(std::get<Bitmap>(decode(pictureFile({bitmapPicture(outline)})).image).argb, GetParam().expected);
}

// The leftmost pixel is in the highest bits: 0xA0 is 1010 0000, giving 1 0 1, and 0x97 gives 9 and
// then 7. In the DDB the low half of 0xF0 and of 0x20 is padding.
INSTANTIATE_TEST_SUITE_P(
    Layouts, HandWrittenBitmaps,
    ::testing::Values(
        // Top row 0 1 0, bottom row 1 0 1, the bottom row first, rows of 4 bytes.
        HandWritten{"DibBottomUpPaddedToFourBytes", 6, 1, {0x102030, 0xA0B0C0}, {0xA0, 0, 0, 0, 0x40, 0, 0, 0},
                    {0xFF102030, 0xFFA0B0C0, 0xFF102030, 0xFFA0B0C0, 0xFF102030, 0xFFA0B0C0}},
        // 9 bright red, 7 light grey, 15 white; 0 black, 12 blue, 2 dark green: rows of 2 bytes, top first.
        HandWritten{"DdbTopDownPaddedToTwoBytesInTheStandardColours", 5, 4, {}, {0x97, 0xF0, 0x0C, 0x20},
                    {0xFFFF0000, 0xFFC0C0C0, 0xFFFFFFFF, 0xFF000000, 0xFF0000FF, 0xFF008000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bitmap, KeepsItsResolutionAndTransparency) {
    BitmapOutline outline;
    outline.dpiX = 120;
    outline.dpiY = 72;
    // The one field set here that the expected transparency can come from.
    outline.coloursImportant = 1;
    outline.palette.assign(256, 0);
    outline.data = {0, 0, 0, 0};
    // Taken as an object, not a reference, because the decoded picture is gone at the end of this
    // statement.
    const auto bitmap = std::get<Bitmap>(decode(pictureFile({bitmapPicture(outline)})).image);
    EXPECT_EQ(bitmap.dpiX, 120);
    EXPECT_EQ(bitmap.dpiY, 72);
    EXPECT_TRUE(bitmap.transparent);
}

TEST(Bitmap, AShortPaletteLeavesTheIndicesPastItBlack) {
    BitmapOutline outline;
    outline.width = 2;
    outline.coloursUsed = 1;
    outline.palette = {0xFFFFFF};
    // One row: indices 0 and 5, then two bytes of padding. Index 0 finds the white entry; 5 is
    // past the single entry and must give opaque black, not a failure.
    outline.data = {0, 5, 0, 0};
    const auto bitmap = std::get<Bitmap>(decode(pictureFile({bitmapPicture(outline)})).image);
    EXPECT_EQ(bitmap.argb, (std::vector<std::uint32_t>{0xFFFFFFFF, 0xFF000000}));
}

}  // namespace
}  // namespace help::picture
