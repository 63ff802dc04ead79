// The audio menu on the real program: every click starts one sound player
// in its folder and hides the window. The entries together cover the client
// area: a sweep down the whole height runs exactly one entry at each stop.

#include <gtest/gtest.h>

#include "tests/support/menu/MenuTest.h"

namespace discmenu::e2e {
namespace {

// One click every few pixels down the middle of the client area; each runs
// one entry, so there is no dead spot. Split into parts of the height, each
// with a menu of its own, to keep every test short.
struct Sweep {
    int fromRow;  // pixels, first row clicked
    int toRow;    // pixels, past the last row clicked
};

constexpr int kSweepStep = 6;  // pixels; narrower than every entry

class AudioMenuSweep : public MenuTest, public ::testing::WithParamInterface<Sweep> {};

TEST_P(AudioMenuSweep, EveryRowRunsOneEntry) {
    ASSERT_TRUE(startMenu());
    ASSERT_TRUE(menu->openCategory(FormId::Form3));
    const int middle = toPixels(descriptionOf(FormId::Form3).client.width) / 2;
    for (int y = GetParam().fromRow; y < GetParam().toRow; y += kSweepStep) {
        ASSERT_NO_FATAL_FAILURE(clickOneEntry(FormId::Form3, {middle, y}));
    }
    EXPECT_TRUE(menu->startedNothingMore());
}

// The client area is 459 pixels high.
INSTANTIATE_TEST_SUITE_P(DownTheHeight, AudioMenuSweep,
                         ::testing::Values(Sweep{0, 96}, Sweep{96, 192}, Sweep{192, 288},
                                           Sweep{288, 384}, Sweep{384, 459}),
                         [](const auto& info) {
                             return "rows" + std::to_string(info.param.fromRow) + "to" +
                                    std::to_string(info.param.toRow - 1);
                         });

}  // namespace
}  // namespace discmenu::e2e
