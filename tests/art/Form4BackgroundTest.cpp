// The misc menu's background: every label and number in its stated box and
// colour, the greys of the numbers rising along each row and falling from
// row to row, and nothing else on the pure black ground.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/art/ArtFiles.h"
#include "tools/artgen/Measure.h"

namespace discmenu::testing {
namespace {

using artgen::Rgb;
using artgen::rgbFromHex;

// Used twice: to widen the area that is measured, and as the allowed error when the result is
// compared.
constexpr int kBoxTolerance = 2;      // pixels, on each edge
constexpr int kColourTolerance = 16;  // per channel

struct Label {
    const char* text;
    QRect box;  // encloses the visible lettering
    Rgb colour;
};

const Label kLabels[] = {
    {"Marlquist", {9, 3, 130, 21}, rgbFromHex(0x414375)},
    {"Hitch Hikers", {5, 27, 135, 20}, rgbFromHex(0x4B3E31)},
    {"Monty Python", {3, 49, 140, 17}, rgbFromHex(0x286221)},
    {"Star Trek Audio", {1, 66, 144, 16}, rgbFromHex(0x6F6F6E)},
    {"Star Trek Pic", {2, 85, 144, 19}, rgbFromHex(0x511807)},
    {"Star Wars", {6, 107, 136, 21}, rgbFromHex(0x789C57)},
    {"Joxer", {25, 131, 91, 24}, rgbFromHex(0xA47752)},
    {"Star Trek Videos", {158, 5, 222, 23}, rgbFromHex(0x9B794A)},
    {"Parody", {162, 32, 64, 19}, rgbFromHex(0x6F6B6F)},
    {"Movies", {233, 100, 65, 17}, rgbFromHex(0xBF8155)},
    {"SP Xmas", {170, 119, 80, 15}, rgbFromHex(0xC47B13)},
    {"X Blooper", {294, 121, 86, 20}, rgbFromHex(0xD88815)},
    {"SP Cart", {173, 138, 80, 18}, rgbFromHex(0xC78014)},
    {"X Grease", {295, 142, 82, 15}, rgbFromHex(0xC98113)},
    {"Monty Scratch", {225, 159, 88, 14}, rgbFromHex(0xC48013)},
};

// A row of numbers: each number's x and width, the row's range of tops and
// heights, and its greys from the first number to the last.
struct NumberRow {
    // The limits are for a number's top edge and its height, before the box tolerance is added.
    int topLow, topHigh;
    int heightLow, heightHigh;
    Rgb first, last;
    std::vector<std::pair<const char*, std::pair<int, int>>> numbers;  // text, (x, width)
};

const NumberRow kNumberRows[] = {
    {34, 35, 18, 19, rgbFromHex(0x535056), rgbFromHex(0x706D69),
     {{"1", {233, 8}}, {"2", {252, 12}}, {"3", {272, 14}}, {"4", {293, 13}}, {"5", {313, 14}},
      {"6", {334, 14}}, {"7", {355, 13}}}},
    {56, 57, 17, 19, rgbFromHex(0x46404D), rgbFromHex(0x5F6059),
     {{"8", {172, 13}}, {"9", {193, 13}}, {"10", {215, 25}}, {"11", {248, 22}}, {"12", {282, 25}},
      {"13", {316, 25}}}},
    {78, 78, 18, 18, rgbFromHex(0x413E48), rgbFromHex(0x53554B),
     {{"14", {163, 24}}, {"15", {196, 24}}, {"16", {229, 24}}, {"17", {261, 25}}, {"18", {294, 25}},
      {"19", {327, 25}}}},
};

int sum(Rgb c) { return c.red + c.green + c.blue; }

// Mixes each channel linearly, t = 0 giving `a` and t = 1 giving `b`. Adding 0.5 before the cast
// rounds to the nearest value, as channels are not negative. Halfway along the first row, red goes
// from 83 to 112: 83 + 14.5 + 0.5 = 98.
Rgb between(Rgb a, Rgb b, double t) {
    const auto mix = [&](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
}

// The space each number may take: its stated columns over its row's range.
QRect numberSpace(const NumberRow& row, std::pair<int, int> columns) {
    // Tall enough for the tallest number at the lowest start. The first row gives 35 - 34 + 19 =
    // 20 pixels from y 34, so it reaches y 53, where a number starting at 35 with height 19 ends.
    return {columns.first, row.topLow, columns.second, row.topHigh - row.topLow + row.heightHigh};
}

class Form4Background : public ::testing::Test {
protected:
    void SetUp() override {
        m_image = decodeArt("form4_background.bmp");
        ASSERT_EQ(m_image.size(), QSize(382, 175));
        // Number boxes are stored exactly as numberSpace returns them, because othersThan later
        // finds a box by comparing its value.
        for (const Label& label : kLabels) m_boxes.push_back(label.box);
        for (const NumberRow& row : kNumberRows) {
            for (const auto& number : row.numbers) m_boxes.push_back(numberSpace(row, number.second));
        }
    }

    // The stated boxes of every other label and number.
    std::vector<QRect> othersThan(const QRect& box) const {
        std::vector<QRect> others;
        // `box` must equal a stored box, not a widened one; otherwise the item's own box would
        // stay in the list as if it were a neighbour.
        std::copy_if(m_boxes.begin(), m_boxes.end(), std::back_inserter(others),
                     [&](const QRect& other) { return other != box; });
        return others;
    }
    QRect measuredBox(const QRect& box) const {
        const auto m = kBoxTolerance;
        // Widening lets lettering that overshoots its box be seen, but it also reaches into
        // neighbours, so their boxes are passed along. "Star Trek Audio" starts at y 66 and is
        // searched from 64, while "Monty Python" runs down to 65.
        return artgen::litBounds(m_image, box.adjusted(-m, -m, m, m), othersThan(box));
    }
    std::optional<Rgb> measuredColour(const QRect& box) const {
        const auto m = kBoxTolerance;
        return artgen::brighterHalfAverage(m_image, box.adjusted(-m, -m, m, m), othersThan(box));
    }

    QImage m_image;
    std::vector<QRect> m_boxes;
};

std::string describe(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

TEST_F(Form4Background, EachLabelFillsItsBoxInItsColour) {
    for (const Label& label : kLabels) {
        SCOPED_TRACE(label.text);
        const QRect lit = measuredBox(label.box);
        EXPECT_LE(std::abs(lit.left() - label.box.left()), kBoxTolerance) << describe(lit);
        EXPECT_LE(std::abs(lit.top() - label.box.top()), kBoxTolerance) << describe(lit);
        // QRect's right() is left + width - 1. Both sides use it, so the offset cancels:
        // "Marlquist" has its right edge at 138 and may measure 136 to 140.
        EXPECT_LE(std::abs(lit.right() - label.box.right()), kBoxTolerance) << describe(lit);
        EXPECT_LE(std::abs(lit.bottom() - label.box.bottom()), kBoxTolerance) << describe(lit);
        const auto colour = measuredColour(label.box);
        // Must be fatal, since the next check dereferences the optional.
        ASSERT_TRUE(colour.has_value());
        EXPECT_LE(artgen::channelDistance(*colour, label.colour), kColourTolerance)
            << "measured " << colour->red << "," << colour->green << "," << colour->blue;
    }
}

TEST_F(Form4Background, EachNumberStandsInItsColumnsAndRow) {
    for (const NumberRow& row : kNumberRows) {
        for (const auto& [text, columns] : row.numbers) {
            SCOPED_TRACE(text);
            const QRect lit = measuredBox(numberSpace(row, columns));
            EXPECT_LE(std::abs(lit.left() - columns.first), kBoxTolerance) << describe(lit);
            // Left and width are held separately to the tolerance: "1" may start at x 231 to 235
            // and be 6 to 10 pixels wide.
            EXPECT_LE(std::abs(lit.width() - columns.second), kBoxTolerance) << describe(lit);
            // Vertically a number is held to its row's range instead of one value; in the first
            // row tops of 32 to 37 and heights of 16 to 21 pass.
            EXPECT_GE(lit.top(), row.topLow - kBoxTolerance) << describe(lit);
            EXPECT_LE(lit.top(), row.topHigh + kBoxTolerance) << describe(lit);
            EXPECT_GE(lit.height(), row.heightLow - kBoxTolerance) << describe(lit);
            EXPECT_LE(lit.height(), row.heightHigh + kBoxTolerance) << describe(lit);
        }
    }
}

TEST_F(Form4Background, NumberGreysRiseAlongEachRowAndFallFromRowToRow) {
    // Far above 765, the largest possible channel sum, so the first row always passes the
    // comparison with its predecessor.
    int previousRowAverage = 1 << 30;
    for (const NumberRow& row : kNumberRows) {
        std::vector<Rgb> greys;
        for (const auto& number : row.numbers) {
            const auto colour = measuredColour(numberSpace(row, number.second));
            ASSERT_TRUE(colour.has_value()) << number.first;
            greys.push_back(*colour);
        }
        int total = 0;
        for (std::size_t i = 0; i < greys.size(); ++i) {
            // The position runs from 0 at the first number to 1 at the last, in steps of 1/6 for
            // seven numbers. The cast avoids integer division, and a row needs at least two
            // numbers or the divisor is zero.
            const Rgb want = between(row.first, row.last, static_cast<double>(i) / (greys.size() - 1));
            EXPECT_LE(artgen::channelDistance(greys[i], want), kColourTolerance) << row.numbers[i].first;
            total += sum(greys[i]);
        }
        // Only the two ends are compared strictly. The numbers between them are held to the
        // interpolated grey within the tolerance, so two neighbours may measure equal or slightly
        // reversed.
        EXPECT_LT(sum(greys.front()), sum(greys.back())) << "from " << row.numbers.front().first;
        const int average = total / static_cast<int>(greys.size());
        // Comparing averages, not totals, matters because the rows differ in length: seven numbers
        // in the first, six in the others.
        EXPECT_LT(average, previousRowAverage) << "row from " << row.numbers.front().first;
        previousRowAverage = average;
    }
}

TEST_F(Form4Background, NothingElseOnThePureBlackGround) {
    const auto m = kBoxTolerance;
    for (int y = 0; y < m_image.height(); ++y) {
        for (int x = 0; x < m_image.width(); ++x) {
            // The boxes are widened by the same margin as in the measurements, so soft edges that
            // those accept are not reported here as stray pixels.
            const bool inLabel = std::any_of(m_boxes.begin(), m_boxes.end(), [&](const QRect& box) {
                return box.adjusted(-m, -m, m, m).contains(x, y);
            });
            if (!inLabel) {
                // qRgb sets full alpha, as pixel() does for the RGB32 image from decodeArt, so the
                // whole values can be compared.
                ASSERT_EQ(m_image.pixel(x, y), qRgb(0, 0, 0)) << "pixel " << x << "," << y;
            }
        }
    }
    // The loop above can excuse part of this row: the "Monty Scratch" box ends at y 172, and
    // widened by 2 it covers y 174 from x 223 to 314. Here the row is checked over its full width,
    // with no box excepted.
    for (int x = 0; x < m_image.width(); ++x) {
        ASSERT_EQ(m_image.pixel(x, 174), qRgb(0, 0, 0)) << "the unseen last row, column " << x;
    }
}

}  // namespace
}  // namespace discmenu::testing
