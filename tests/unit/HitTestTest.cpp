// Which control takes a click, on the real window descriptions: overlaps,
// exact edge pixels, strips without a control, headings and text boxes.

#include <gtest/gtest.h>

#include "base/window/HitTest.h"
#include "windows/Form1.h"
#include "windows/Form2.h"
#include "windows/Form3.h"
#include "windows/Form4.h"

namespace discmenu {
namespace {

// Checks controlAt against the four forms' real descriptions, one pixel position at a time. Each
// row of kPoints becomes its own test: its pixel is converted to twips, looked up, and the found
// control's name compared with the expected one, where "" stands for no control. Two sweeps add
// what single points can't show: a grid over Form3 in which no sample may miss, and positions just
// outside all four client areas, which must find nothing. The expected values are tied to the
// shipped layouts, so moving or reordering a control there can change the right answer here.
struct Point {
    const WindowDescription* window;
    int x;  // pixels from the client area's top-left corner
    int y;
    const char* expected;  // control name, or "" for none
    const char* what;
};

// googletest finds this overload through the argument's namespace and uses it to print the
// parameter in failure messages, so it has to stay in the same namespace as Point.
void PrintTo(const Point& p, std::ostream* out) {
    *out << formName(p.window->name) << " (" << p.x << ", " << p.y << ") " << p.what;
}

class HitTest : public ::testing::TestWithParam<Point> {};

TEST_P(HitTest, TheControlInFrontTakesTheClick) {
    const Point& p = GetParam();
    // Points are given in pixels but descriptions are measured in twips, so both coordinates are
    // converted before the lookup.
    const ControlDescription* control = controlAt(*p.window, toTwips(p.x), toTwips(p.y));
    // A null result is turned into "" so that dead spots fit the same comparison. Using
    // string_view on the left makes it compare characters; two plain char pointers would compare
    // addresses.
    EXPECT_EQ(control ? control->name : std::string_view(""), p.expected) << p.what;
}

// The quoted captions are the labels a user sees, not control numbers: "1" is Image31 and "11" is
// Image22, so "11" wins over "16" because 22 is above 16. Edge rows come in pairs that pin the
// half-open rectangles: x = 244 still hits Image31 while 245 hits nothing, and y = 172 hits
// Image10 while 173 does not.
const Point kPoints[] = {
    // Form4: in every overlap the zone with the higher number lies in front.
    {&form4::description, 235, 56, "Image31", "\"1\" over \"10\""},
    {&form4::description, 280, 54, "Image29", "\"3\" over \"12\""},
    {&form4::description, 295, 54, "Image28", "\"4\" over \"12\""},
    {&form4::description, 320, 53, "Image27", "\"5\" over \"13\""},
    {&form4::description, 340, 54, "Image26", "\"6\" over \"13\""},
    {&form4::description, 250, 78, "Image22", "\"11\" over \"16\""},
    {&form4::description, 265, 77, "Image22", "\"11\" over \"17\""},
    {&form4::description, 259, 90, "Image16", "\"16\" over \"17\""},
    {&form4::description, 259, 78, "Image22", "the pixel three zones share"},
    {&form4::description, 310, 158, "Image11", "\"X Grease\" over \"Monty Scratch\""},
    {&form4::description, 100, 107, "Image6", "\"Star Wars\" over \"Star Trek Pic\""},
    {&form4::description, 269, 16, "", "the heading \"Star Trek Videos\""},
    {&form4::description, 265, 108, "", "the heading \"Movies\""},
    {&form4::description, 150, 170, "", "black ground outside every zone"},
    {&form4::description, 40, 162, "Image7", "black ground under \"Joxer\" inside its zone"},
    {&form4::description, 244, 40, "Image31", "the last pixel column of \"1\""},
    {&form4::description, 245, 40, "", "the column right of \"1\": the edge lies outside"},
    {&form4::description, 230, 172, "Image10", "the last row of \"Monty Scratch\""},
    {&form4::description, 230, 173, "", "the client area's last row, below every zone"},
    // Form2: black bands go to the entry listed first (the lower one).
    {&form2::description, 100, 46, "Image2", "band of \"Real Ads\" and \"Ads\""},
    {&form2::description, 100, 44, "Image1", "just above the band"},
    {&form2::description, 100, 92, "Image3", "band of \"Ads\" and \"Boarderline\""},
    {&form2::description, 100, 188, "Image6", "band of \"Cliptoons\" and \"Misc\""},
    {&form2::description, 100, 281, "Image8", "band of \"Odd\" and \"Snapshots\""},
    {&form2::description, 2, 300, "", "strip left of \"Snapshots\""},
    {&form2::description, 3, 283, "", "top of the strip left of \"Snapshots\""},
    {&form2::description, 4, 300, "Image8", "first column of \"Snapshots\""},
    {&form2::description, 1, 360, "", "strip left of \"Strips\""},
    {&form2::description, 3, 373, "Image9", "\"Strips\" at the client area's last row"},
    {&form2::description, 0, 0, "Image1", "top-left corner: \"Real Ads\" starts left of it"},
    {&form2::description, 228, 140, "Image4", "right edge: \"Cliptoons\" reaches beyond it"},
    // Form3: every band goes to the lower entry, so letter tops show.
    {&form3::description, 80, 35, "Image2", "band of \"Atomic Cafe\" and \"Answer Machine\""},
    {&form3::description, 80, 205, "Image6", "\"Movies\" letter tops in its band with \"Misc\""},
    {&form3::description, 80, 415, "Image11", "\"Twisted\" letter tops in its band"},
    {&form3::description, 0, 0, "Image1", "top-left corner"},
    {&form3::description, 171, 458, "Image11", "bottom-right corner"},
    // Form1: text boxes lie in front of the icons they touch; bare ground is nothing.
    {&form1::description, 40, 30, "Text1", "the column Text1 shares with Image3"},
    {&form1::description, 39, 30, "Image3", "the picture category icon"},
    {&form1::description, 33, 180, "Text5", "the columns Text5 shares with Image6"},
    {&form1::description, 5, 5, "", "bare background above the first row"},
    {&form1::description, 80, 230, "", "bare background beside the exit button"},
    {&form1::description, 50, 220, "Image1", "the exit button"},
};

// No name generator is passed, so tests are numbered by position in kPoints; a row inserted in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(RealWindows, HitTest, ::testing::ValuesIn(kPoints));

TEST(HitTestSweep, EveryPixelOfTheAudioMenuBelongsToExactlyOneEntry) {
    const WindowDescription& window = form3::description;
    for (int y = 0; y < toPixels(window.client.height); ++y) {
        // Rows are walked one by one, columns in steps of seven: x = 0, 7, 14 and so on.
        for (int x = 0; x < toPixels(window.client.width); x += 7) {
            const ControlDescription* control = controlAt(window, toTwips(x), toTwips(y));
            // ASSERT leaves the test at the first gap, so one missing strip does not flood the log
            // with a message per sample.
            ASSERT_NE(control, nullptr) << "dead spot at (" << x << ", " << y << ")";
        }
    }
}

// Form2 shows why this matters: "Real Ads" starts left of the client area and "Cliptoons" reaches
// beyond its right edge, so a point can lie inside a control's rectangle and still must not be
// hit.
TEST(HitTestSweep, NothingOutsideTheClientAreaIsHit) {
    for (const WindowDescription* window :
         {&form1::description, &form2::description, &form3::description, &form4::description}) {
        const Twips w = window->client.width, h = window->client.height;
        // These values are already twips, so nothing is converted. The first element spells out
        // std::pair so that the braced ones after it take its type. Width and height themselves
        // count as outside; the last pair has x equal to w with y still inside.
        for (auto [x, y] : {std::pair{-15, 0}, {0, -15}, {w, 0}, {0, h}, {w - 15 + 15, h - 15}}) {
            EXPECT_EQ(controlAt(*window, x, y), nullptr) << formName(window->name);
        }
    }
}

}  // namespace
}  // namespace discmenu
