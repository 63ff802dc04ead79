// A multi-resolution picture gives the resolution nearest the screen's.
#include <gtest/gtest.h>

#include "help/picture/Picture.h"
#include "tests/help/picture/ShgWriter.h"

namespace help::picture {
namespace {

using namespace testing;

// Makes a square 8-bit picture whose pixels are all index 0 of a one-entry palette, so the whole
// decoded image has the single colour given. The colour is written as 0x00RRGGBB, which makes
// 0x0000FF blue.
Bytes oneColourAt(std::uint32_t dpi, std::uint32_t side, std::uint32_t colour) {
    BitmapOutline outline;
    outline.bitCount = 8;
    outline.dpiX = outline.dpiY = dpi;
    outline.width = outline.height = side;
    outline.coloursUsed = 1;
    outline.palette = {colour};
    // Rows are padded to 4 bytes: side 10 gives 12 bytes a row and 120 in all, side 12 gives 144.
    // The packing field must name the packing used here, since bitmapPicture writes the data as it
    // gets it.
    outline.data = pack(1, Bytes((side + 3) / 4 * 4 * side, 0));
    outline.packing = 1;
    return bitmapPicture(outline);
}

struct ScreenCase {
    int screenDpi;
    int expectedDpi;
};

class Resolution : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Resolution, NearestTheScreensIsDecoded) {
    // The two pictures differ in resolution, size and colour, so a mix of one's header with the
    // other's pixels fails too.
    const Bytes mrb = pictureFile({oneColourAt(96, 10, 0x0000FF), oneColourAt(120, 12, 0x00FF00)});
    const auto bitmap = std::get<Bitmap>(decode(mrb, GetParam().screenDpi).image);
    EXPECT_EQ(bitmap.dpiX, GetParam().expectedDpi);
    EXPECT_EQ(bitmap.width, GetParam().expectedDpi == 96 ? 10 : 12);
    EXPECT_EQ(bitmap.argb.front(), GetParam().expectedDpi == 96 ? 0xFF0000FFu : 0xFF00FF00u);
}

// 108 lies between the two: the finer one is taken.
INSTANTIATE_TEST_SUITE_P(Screens, Resolution,
                         ::testing::Values(ScreenCase{72, 96}, ScreenCase{96, 96}, ScreenCase{100, 96},
                                           ScreenCase{108, 120}, ScreenCase{120, 120}, ScreenCase{192, 120}));

}  // namespace
}  // namespace help::picture
