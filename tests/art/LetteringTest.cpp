// The lettered buttons of the picture and audio menus: each word in its
// stated colour, wholly where the window shows it whatever button lies on
// top, and centred or spread across the window as its row says.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/art/ArtFiles.h"
#include "tools/artgen/Measure.h"
#include "windows/Form2.h"
#include "windows/Form3.h"

namespace discmenu::testing {
namespace {

using artgen::rgbFromHex;

// Each row ties a picture file to the window that shows it, the colour its word should have and
// where the word should stand. The fixture decodes the file and looks up the control showing the
// picture, and the three tests then measure the lit pixels against the row and that control.
// Measurements are in the picture's own pixels; the placement test shifts them by the control's
// left edge to compare them with the window. The colour and visibility tests apply to every row,
// whatever its placement.
enum class Placement {
    Centred,          // the middle of the word on the middle of the window
    NearlyFullWidth,  // across most of the window
    Free,
};

// The file and the picture pointer name the same artwork in two ways: the file is decoded and
// measured, the pointer finds the control. They have to be changed together, or the measurements
// are set against another button's position.
struct Lettering {
    const char* file;
    const art::Picture* picture;
    const WindowDescription* window;
    artgen::Rgb colour;
    Placement placement;
};

const Lettering kLettering[] = {
    {"form2_real_ads.bmp", &art::form2RealAds, &form2::description, rgbFromHex(0x997F8A), Placement::NearlyFullWidth},
    {"form2_ads.bmp", &art::form2Ads, &form2::description, rgbFromHex(0x9E7C86), Placement::Centred},
    {"form2_boarderline.bmp", &art::form2Boarderline, &form2::description, rgbFromHex(0x5B83C6), Placement::NearlyFullWidth},
    {"form2_cliptoons.bmp", &art::form2Cliptoons, &form2::description, rgbFromHex(0x556C86), Placement::Free},
    {"form2_misc.bmp", &art::form2Misc, &form2::description, rgbFromHex(0xC25E50), Placement::Centred},
    {"form2_odd.bmp", &art::form2Odd, &form2::description, rgbFromHex(0x945951), Placement::Centred},
    {"form2_snapshots.bmp", &art::form2Snapshots, &form2::description, rgbFromHex(0x3D3DB1), Placement::Free},
    {"form2_strips.bmp", &art::form2Strips, &form2::description, rgbFromHex(0x79A4F0), Placement::Centred},
    {"form3_atomic_cafe.bmp", &art::form3AtomicCafe, &form3::description, rgbFromHex(0x5FA3E2), Placement::Free},
    {"form3_answer_machine.bmp", &art::form3AnswerMachine, &form3::description, rgbFromHex(0x3636A0), Placement::Free},
    {"form3_buy_me.bmp", &art::form3BuyMe, &form3::description, rgbFromHex(0x929292), Placement::Free},
    {"form3_comercials.bmp", &art::form3Comercials, &form3::description, rgbFromHex(0xBABABB), Placement::Free},
    {"form3_misc.bmp", &art::form3Misc, &form3::description, rgbFromHex(0xC9A046), Placement::Centred},
    {"form3_movies.bmp", &art::form3Movies, &form3::description, rgbFromHex(0xC4C4C4), Placement::Free},
    {"form3_music.bmp", &art::form3Music, &form3::description, rgbFromHex(0xD78D3B), Placement::Free},
    {"form3_parodies.bmp", &art::form3Parodies, &form3::description, rgbFromHex(0xD46856), Placement::Free},
    {"form3_phone.bmp", &art::form3Phone, &form3::description, rgbFromHex(0x4D7EBF), Placement::Free},
    {"form3_political.bmp", &art::form3Political, &form3::description, rgbFromHex(0xC8853E), Placement::Free},
    {"form3_twisted.bmp", &art::form3Twisted, &form3::description, rgbFromHex(0xD1892A), Placement::Free},
};

void PrintTo(const Lettering& row, std::ostream* out) { *out << row.file; }

constexpr int kColourTolerance = 16;  // per channel
constexpr int kCentreTolerance = 3;   // pixels
constexpr double kNearlyFull = 0.85;  // of the client area's width

// Matches by address, not by content, so the row has to point at the very object the window
// description uses. The result points into the window's own controls; it is the first match, or
// null if no control shows the picture.
const ControlDescription* controlShowing(const Lettering& row) {
    const auto& controls = row.window->controls;
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [&](const ControlDescription& c) { return c.picture == row.picture; });
    return found == controls.end() ? nullptr : &*found;
}

class LetteredButton : public ::testing::TestWithParam<Lettering> {
protected:
    // A fatal failure here makes GoogleTest skip the test body, which is why the tests use the
    // image and dereference the control without checking again.
    void SetUp() override {
        m_image = decodeArt(GetParam().file);
        ASSERT_FALSE(m_image.isNull());
        m_control = controlShowing(GetParam());
        ASSERT_NE(m_control, nullptr) << "no button of the window shows " << GetParam().file;
    }
    QImage m_image;
    const ControlDescription* m_control = nullptr;
};

TEST_P(LetteredButton, GroundIsPureBlackAndLetteringHasItsColour) {
    // Two opposite corners are sampled for the ground and have to match exactly; the tolerance
    // applies to the lettering alone.
    EXPECT_EQ(m_image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(m_image.pixel(m_image.width() - 1, m_image.height() - 1), qRgb(0, 0, 0));
    // Averaging just the brighter half of the lit pixels keeps the dim edges of the letters from
    // darkening the result. Lit pixels (200,100,0), (100,200,0), (40,0,0) and (30,0,0) measure as
    // (150,150,0).
    const auto colour = artgen::brighterHalfAverage(m_image, m_image.rect());
    // Fatal, because the optional is empty for an all-black picture and is dereferenced next.
    ASSERT_TRUE(colour.has_value()) << "no lettering at all";
    EXPECT_LE(artgen::channelDistance(*colour, GetParam().colour), kColourTolerance)
        << "measured " << colour->red << "," << colour->green << "," << colour->blue;
}

// No lettering is cut off at the window's edges or hidden under a
// neighbouring button, whichever of two overlapping buttons lies in front.
TEST_P(LetteredButton, LetteringLiesWhereItIsAlwaysSeen) {
    // The area comes back in the picture's coordinates, so it compares directly with the lit box.
    // A 10 by 10 picture that starts 2 pixels left of the window and shares its last two rows with
    // a neighbour keeps columns 2 to 9 and rows 0 to 7.
    const QRect seen = artgen::unsharedVisibleArea(*GetParam().window, *m_control, m_image.size());
    const QRect lit = artgen::litBounds(m_image, m_image.rect());
    EXPECT_TRUE(seen.contains(lit)) << "lettering " << lit.x() << "," << lit.y() << " " << lit.width()
                                    << "x" << lit.height() << " outside " << seen.x() << "," << seen.y()
                                    << " " << seen.width() << "x" << seen.height();
}

TEST_P(LetteredButton, WordStandsWhereItsRowSays) {
    const QRect lit = artgen::litBounds(m_image, m_image.rect());
    // Control positions and window sizes are converted to pixels before they meet picture
    // measurements. The left edge may be negative when a button starts outside the window.
    const int left = toPixels(m_control->rect.left);
    const int clientWidth = toPixels(GetParam().window->client.width);
    switch (GetParam().placement) {
    case Placement::Centred: {
        // Dividing by 2.0 keeps half pixels. With the control at -2 and a word 195 pixels wide
        // starting at column 20, the middle is -2 + 20 + 97.5 = 115.5; in a window 232 pixels wide
        // that is half a pixel off and passes.
        const double middle = left + lit.left() + lit.width() / 2.0;
        EXPECT_LE(std::abs(middle - clientWidth / 2.0), kCentreTolerance) << "middle at " << middle;
        break;
    }
    case Placement::NearlyFullWidth:
        // Judges the width alone, not the position: in a window 200 pixels wide the word has to
        // span at least 170.
        EXPECT_GE(lit.width(), kNearlyFull * clientWidth) << "width " << lit.width();
        break;
    case Placement::Free:
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(PictureAndAudioMenus, LetteredButton, ::testing::ValuesIn(kLettering),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             // Drops the four characters of ".bmp", since a dot is not allowed in
                             // a test name; form2_ads.bmp runs as form2_ads. A row whose extension
                             // has another length would need a different cut.
                             return name.substr(0, name.size() - 4);
                         });

}  // namespace
}  // namespace discmenu::testing
