// The first click on a category window that was just shown again is taken:
// the misc menu hides after a program entry, comes back on its button, and
// a video entry ("5", a zone of 18 x 21 pixels) is clicked the moment the
// window is mapped, round after round. The window must come back where it
// hid, and stay there: a window placed again after it was mapped would take
// the click somewhere else.

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/menu/Geometry.h"
#include "tests/support/menu/MenuModel.h"
#include "tests/support/menu/MenuTest.h"

namespace discmenu::e2e {
namespace {

class ClickAfterShow : public MenuTest {};

TEST_F(ClickAfterShow, TheFirstClickOnAWindowShownAgainIsTaken) {
    constexpr int kRounds = 12;
    ASSERT_TRUE(startMenu());
    ASSERT_TRUE(menu->openCategory(FormId::Form4));
    const ScreenRect placed = menu->form(FormId::Form4)->rect;
    int missed = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(menu->clickControl(FormId::Form4, "Image1"));  // a program entry: the window hides
        ASSERT_TRUE(menu->agreesWithModel());
        ASSERT_TRUE(menu->openCategory(FormId::Form4));  // shown again after the category sound
        EXPECT_EQ(menu->form(FormId::Form4)->rect, placed) << "mapped somewhere else";
        const std::size_t before = menu->log().records().size();
        ASSERT_TRUE(menu->clickControl(FormId::Form4, "Image27"));  // "5", a video entry
        if (menu->log().waitForCount(before + 1, std::chrono::seconds(10)).size() <= before) {
            ++missed;
            std::printf("round %d: the click on \"5\" started nothing\n%s%s", round,
                        menu->lastClickReport().c_str(), menu->windowsReport().c_str());
            std::fflush(stdout);
            FAIL();
        }
        ASSERT_TRUE(menu->agreesWithModel());
        EXPECT_EQ(menu->form(FormId::Form4)->rect, placed) << "placed again after it was mapped";
    }
    EXPECT_EQ(missed, 0);
}

}  // namespace
}  // namespace discmenu::e2e
