// The two pictures of a help file made by Microsoft's help compiler
// (PJAbout.hlp: 16-colour run-length DIBs marked transparent, "bmct" and
// "bmlt" in its source), read by the help reader and decoded here.
#include <gtest/gtest.h>

#include "help/format/HelpReader.h"
#include "help/picture/Picture.h"

namespace help::picture {
namespace {

struct RealPicture {
    int bitmap;   // N of |bmN
    int width, height;
    struct Probe {
        int x, y;
        std::uint32_t argb;
    };
    std::vector<Probe> probes;
};

class PjAboutPictures : public ::testing::TestWithParam<RealPicture> {};

TEST_P(PjAboutPictures, DecodeToTheirScreenshots) {
    static const HelpFile file = readHelpFile(DISCMENU_HELP_PJABOUT);
    ASSERT_EQ(file.bitmaps.size(), 2u);
    const RealPicture& expected = GetParam();
    const DecodedPicture decoded = decode(file.bitmaps.at(expected.bitmap));
    const auto& bitmap = std::get<Bitmap>(decoded.image);
    EXPECT_EQ(bitmap.width, expected.width);
    EXPECT_EQ(bitmap.height, expected.height);
    EXPECT_TRUE(bitmap.transparent);
    EXPECT_TRUE(decoded.hotspots.empty());
    for (const auto& probe : expected.probes)
        EXPECT_EQ(bitmap.argb.at(static_cast<std::size_t>(probe.y * bitmap.width + probe.x)), probe.argb)
            << "at " << probe.x << ", " << probe.y;
}

INSTANTIATE_TEST_SUITE_P(
    RealFile, PjAboutPictures,
    ::testing::Values(
        // An icon: a black frame, light grey inside it, a white sheet in the middle.
        RealPicture{0, 28, 28, {{0, 0, 0xFF000000}, {3, 3, 0xFFC0C0C0}, {14, 14, 0xFFFFFFFF}, {27, 27, 0xFF000000}}},
        // A dialog: navy title bar, grey face, black bottom right edge, dark grey frame round OK.
        RealPicture{1, 335, 216,
                    {{100, 10, 0xFF000080}, {100, 100, 0xFFC0C0C0}, {334, 215, 0xFF000000}, {160, 172, 0xFF808080}}}));

}  // namespace
}  // namespace help::picture
