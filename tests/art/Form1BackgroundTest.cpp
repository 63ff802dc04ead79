// The main menu's background: black, with two dark-blue bands on exactly
// their rows, brightest where the window's design puts the light, and
// near-black blue rows around them.

#include <gtest/gtest.h>

#include "tests/art/ArtFiles.h"
#include "tools/artgen/Measure.h"

namespace discmenu::testing {
namespace {

using artgen::Rgb;

// The light's peak spans two rows: the brightest row found may be either of them, and both must
// come close to `brightest`.
struct Band {
    int top;
    int bottom;  // inclusive
    int brightestRows[2];
    Rgb brightest;
};

constexpr Band kBands[] = {
    {16, 30, {19, 20}, {19, 44, 117}},  // lit from above: darkens downwards
    {35, 51, {47, 48}, {20, 34, 80}},   // lit from below: darkens upwards
};
// Together with the bands' rows 16 to 30 and 35 to 51, these fill rows 13 to 54 without a gap.
constexpr int kDuskRows[] = {13, 14, 15, 31, 32, 33, 34, 52, 53, 54};
constexpr int kTolerance = 16;  // per channel, for the stated "about" colours

class Form1Background : public ::testing::Test {
protected:
    void SetUp() override {
        m_image = decodeArt("form1_background.bmp");
        // A fatal failure in SetUp skips the test body, so no test reads pixels from a missing or
        // wrongly sized image.
        ASSERT_EQ(m_image.size(), QSize(97, 366));
    }
    Rgb row(int y) const {
        // Column 0 stands for the whole row, which holds because EveryRowIsOneColourAcrossTheWidth
        // checks the other columns against it.
        const QRgb p = m_image.pixel(0, y);
        return {qRed(p), qGreen(p), qBlue(p)};
    }
    int brightness(int y) const {
        const Rgb c = row(y);
        // A plain sum of the channels, from 0 to 765; the first band's stated peak gives 19 + 44 +
        // 117 = 180.
        return c.red + c.green + c.blue;
    }
    QImage m_image;
};

TEST_F(Form1Background, EveryRowIsOneColourAcrossTheWidth) {
    for (int y = 0; y < m_image.height(); ++y) {
        for (int x = 1; x < m_image.width(); ++x) {
            ASSERT_EQ(m_image.pixel(x, y), m_image.pixel(0, y)) << "row " << y << " column " << x;
        }
    }
}

TEST_F(Form1Background, BandsAreBlueOnExactlyTheirRows) {
    for (const Band& band : kBands) {
        for (int y = band.top; y <= band.bottom; ++y) {
            // 18 is also the highest blue allowed in a dusk row, so the two ranges cannot overlap:
            // 18 is dusk, 19 is band.
            EXPECT_GT(row(y).blue, 18) << "row " << y << " belongs to a band";
            EXPECT_GT(row(y).blue, row(y).red) << "row " << y;
            EXPECT_GT(row(y).green, row(y).red) << "row " << y;
        }
    }
}

TEST_F(Form1Background, BandsAreBrightestOnTheirStatedRowsAtTheStatedColour) {
    for (const Band& band : kBands) {
        int brightestRow = band.top;
        for (int y = band.top; y <= band.bottom; ++y) {
            // With a strict comparison the upper of two equally bright rows is kept.
            if (brightness(y) > brightness(brightestRow)) brightestRow = y;
        }
        EXPECT_TRUE(brightestRow == band.brightestRows[0] || brightestRow == band.brightestRows[1])
            << "brightest row " << brightestRow;
        for (int y : band.brightestRows) {
            EXPECT_LE(artgen::channelDistance(row(y), band.brightest), kTolerance) << "row " << y;
        }
    }
    // Away from the light each band darkens steadily.
    for (int y = 20; y < 30; ++y) EXPECT_GE(brightness(y), brightness(y + 1)) << "row " << y;
    // The second band is walked upwards, from 47 against 46 to 36 against 35. Equal neighbours
    // pass, so a flat step is allowed but a rise is not.
    for (int y = 47; y > 35; --y) EXPECT_GE(brightness(y), brightness(y - 1)) << "row " << y;
}

TEST_F(Form1Background, NearBlackBlueAroundTheBandsAndBlackElsewhere) {
    for (int y : kDuskRows) {
        EXPECT_EQ(row(y).red, 0) << "row " << y;
        EXPECT_EQ(row(y).green, 0) << "row " << y;
        // At least 1, so that a dusk row cannot be the pure black required outside rows 13 to 54.
        EXPECT_GE(row(y).blue, 1) << "row " << y;
        EXPECT_LE(row(y).blue, 18) << "row " << y;
    }
    for (int y = 0; y < m_image.height(); ++y) {
        // These rows belong to the dusk and band checks; every other row must be exactly black,
        // with no tolerance.
        if ((y >= 13 && y <= 54)) continue;
        EXPECT_EQ(row(y), (Rgb{0, 0, 0})) << "row " << y;
    }
}

}  // namespace
}  // namespace discmenu::testing
