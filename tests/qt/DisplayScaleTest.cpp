// The whole scale the menu draws at, from the desktop's settings: which
// setting wins, and that fractional scales round down.

#include <gtest/gtest.h>

#include "platform/qt/DisplayScale.h"

namespace discmenu {
namespace {

// Checks the choice of scale and the reading of the DPI separately: rows of settings go through
// wholeScale, and samples of resource text go through xftDpiOf. Both get their input as arguments,
// so the desktop running the tests has no influence on the results.
struct ScaleRow {
    const char* name;
    // Kept as text because it may not be a number: "big" with 192 DPI gives 2, the scale from the
    // DPI.
    std::optional<std::string_view> scaleFactor;  // QT_SCALE_FACTOR, when set
    std::optional<double> xftDpi;
    int expected;
};
void PrintTo(const ScaleRow& row, std::ostream* out) { *out << row.name; }

class WholeScale : public ::testing::TestWithParam<ScaleRow> {};

TEST_P(WholeScale, IsTheDesktopsScaleRoundedDown) {
    const ScaleRow& row = GetParam();
    // The rows put scale 1 at 96 DPI: 144 / 96 = 1.5 gives 1, 191 / 96 is just under 2 and still
    // gives 1, and 288 / 96 gives 3. A factor of 0.5 gives 1, not 0.
    EXPECT_EQ(wholeScale(row.scaleFactor, row.xftDpi), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WholeScale,
    ::testing::Values(ScaleRow{"NothingSet", std::nullopt, std::nullopt, 1},
                      ScaleRow{"Factor2", "2", std::nullopt, 2},
                      ScaleRow{"Factor1Point5RoundsDown", "1.5", std::nullopt, 1},
                      ScaleRow{"Factor2Point75RoundsDown", "2.75", std::nullopt, 2},
                      ScaleRow{"FactorBelowOneIsOne", "0.5", std::nullopt, 1},
                      ScaleRow{"FactorWinsOverDpi", "1", 192.0, 1},
                      ScaleRow{"UnreadableFactorFallsBackToDpi", "big", 192.0, 2},
                      ScaleRow{"Dpi96", std::nullopt, 96.0, 1},
                      ScaleRow{"Dpi144RoundsDown", std::nullopt, 144.0, 1},
                      ScaleRow{"JustBelow192", std::nullopt, 191.0, 1},
                      ScaleRow{"Dpi192", std::nullopt, 192.0, 2},
                      ScaleRow{"Dpi288", std::nullopt, 288.0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XftDpi, IsReadFromTheResourcesLine) {
    EXPECT_EQ(xftDpiOf("Xft.dpi:\t192\n"), 192.0);
    EXPECT_EQ(xftDpiOf("Xft.antialias:\t1\nXft.dpi:\t144.5\nXft.hinting:\t1\n"), 144.5);
    // A space serves as well as a tab, and the last line needs no newline.
    EXPECT_EQ(xftDpiOf("Xft.dpi: 120"), 120.0);
    // The resource name must match in full: neither a wildcard nor a longer name counts.
    EXPECT_EQ(xftDpiOf("*.dpi:\t192\nXft.dpix:\t192\n"), std::nullopt);
    EXPECT_EQ(xftDpiOf(""), std::nullopt);
}

}  // namespace
}  // namespace discmenu
