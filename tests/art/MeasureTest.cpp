// The measurements the art is judged by, on small pictures whose answers
// are known.

#include <gtest/gtest.h>

#include <array>

#include "tools/artgen/Measure.h"

namespace discmenu::testing {
namespace {

using artgen::Rgb;

QImage blackPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

TEST(BrighterHalf, AveragesTheBrighterHalfOfTheLitPixelsOnly) {
    QImage image = blackPicture(8, 2);
    // Four lit pixels, two bright and two dim, and one too dark to count as lit.
    image.setPixel(0, 0, qRgb(200, 100, 0));
    image.setPixel(1, 0, qRgb(100, 200, 0));
    image.setPixel(2, 0, qRgb(40, 0, 0));
    image.setPixel(3, 0, qRgb(30, 0, 0));
    image.setPixel(4, 0, qRgb(artgen::kLitThreshold - 1, 0, 0));
    EXPECT_EQ(artgen::brighterHalfAverage(image, image.rect()), (Rgb{150, 150, 0}));
}

TEST(BrighterHalf, LeavesOutExcludedBoxesAndFindsNothingOnBlack) {
    QImage image = blackPicture(6, 6);
    image.setPixel(1, 1, qRgb(90, 90, 90));
    image.setPixel(4, 4, qRgb(250, 250, 250));
    const std::array excluded{QRect(3, 3, 3, 3)};
    EXPECT_EQ(artgen::brighterHalfAverage(image, image.rect(), excluded), (Rgb{90, 90, 90}));
    EXPECT_EQ(artgen::litBounds(image, image.rect(), excluded), QRect(1, 1, 1, 1));
    EXPECT_EQ(artgen::litBounds(image, image.rect()), QRect(1, 1, 4, 4));
    EXPECT_FALSE(artgen::brighterHalfAverage(blackPicture(3, 3), QRect(0, 0, 3, 3)).has_value());
}

// Two buttons 10 pixels wide in an 8-pixel-wide window, overlapping by two
// rows; the picture of the lower one is shorter than its rectangle.
constexpr std::array kButtons{
    ControlDescription{.name = "Image2", .kind = ControlKind::Image, .rect = {-15, 120, 150, 150}},
    ControlDescription{.name = "Image1", .kind = ControlKind::Image, .rect = {-30, 0, 150, 150}},
};
constexpr WindowDescription kWindow{.name = FormId::Form2, .client = {0, 0, 120, 240},
                                    .controls = kButtons};

TEST(UnsharedVisibleArea, CutsTheWindowEdgesAndTheSharedBands) {
    // Image1: rows 0..9, columns 2..9 lie in the window; rows 8 and 9 are shared.
    EXPECT_EQ(artgen::unsharedVisibleArea(kWindow, kButtons[1], QSize(10, 10)), QRect(2, 0, 8, 8));
    // Image2: rows 8..15 of the window; its rows 0 and 1 are shared, and
    // the window's bottom edge cuts at its row 8.
    EXPECT_EQ(artgen::unsharedVisibleArea(kWindow, kButtons[0], QSize(10, 9)), QRect(1, 2, 8, 6));
}

}  // namespace
}  // namespace discmenu::testing
