// Windows coming and going on the real program: a hidden category window
// comes back where it was, a closed one is built anew at its designed
// place, and the program ends when a close leaves no window on screen.

#include <gtest/gtest.h>

#include "tests/support/menu/MenuTest.h"

namespace discmenu::e2e {
namespace {

class WindowLifecycle : public MenuTest {
protected:
    // Moves a window away from its designed place, and returns where it went.
    ScreenRect moveAway(FormId form, ScreenPoint to) {
        const WindowFacts before = *menu->form(form);
        moveWindow(before.id, to);
        ScreenRect moved = before.rect;
        EXPECT_TRUE(pollUntil([&] { return (moved = menu->form(form)->rect) != before.rect; }))
            << formName(form) << " did not move";
        return moved;
    }
};

TEST_F(WindowLifecycle, AHiddenWindowComesBackWhereItWas) {
    ASSERT_TRUE(startMenu());
    ASSERT_TRUE(menu->openCategory(FormId::Form3));
    const WindowId window = menu->form(FormId::Form3)->id;
    const ScreenRect moved = moveAway(FormId::Form3, {700, 120});
    ASSERT_TRUE(menu->clickControl(FormId::Form3, "Image5"));  // starts a player, hides the menu
    ASSERT_TRUE(menu->agreesWithModel());
    ASSERT_TRUE(menu->openCategory(FormId::Form3));
    EXPECT_EQ(menu->form(FormId::Form3)->id, window) << "not the same window";
    EXPECT_EQ(menu->form(FormId::Form3)->rect, moved);
}

TEST_F(WindowLifecycle, AClosedWindowIsBuiltAnewAtItsDesignedPlace) {
    ASSERT_TRUE(startMenu());
    ASSERT_TRUE(menu->openCategory(FormId::Form3));
    const WindowFacts first = *menu->form(FormId::Form3);
    moveAway(FormId::Form3, {700, 120});
    ASSERT_TRUE(menu->closeThroughWindowManager(FormId::Form3));
    ASSERT_TRUE(menu->agreesWithModel());
    EXPECT_TRUE(pollUntil([&] { return !windowFacts(first.id); })) << "the closed window still exists";
    EXPECT_TRUE(menu->process().running());

    ASSERT_TRUE(menu->openCategory(FormId::Form3));
    const WindowFacts second = *menu->form(FormId::Form3);
    EXPECT_NE(second.id, first.id);
    EXPECT_EQ(second.rect, (ScreenRect{271, 28, 172, 459}));
    // And it works like the first.
    ASSERT_TRUE(menu->clickControl(FormId::Form3, "Image1"));
    EXPECT_TRUE(menu->agreesWithModel());
    EXPECT_TRUE(menu->startedNothingMore());
}

TEST_F(WindowLifecycle, ClosingForm1LeavesTheProgramWithTheCategoryWindowOnScreen) {
    ASSERT_TRUE(startMenu());
    ASSERT_TRUE(menu->openCategory(FormId::Form4));
    ASSERT_TRUE(menu->closeThroughWindowManager(FormId::Form1));
    ASSERT_TRUE(menu->agreesWithModel());
    EXPECT_TRUE(menu->process().running());

    ASSERT_TRUE(menu->clickControl(FormId::Form4, "Image32"));  // a video: the window stays
    ASSERT_TRUE(menu->agreesWithModel());
    ASSERT_TRUE(menu->closeThroughWindowManager(FormId::Form4));
    EXPECT_TRUE(menu->endsWithStatus(0));
    EXPECT_TRUE(menu->startedNothingMore());
}

TEST_F(WindowLifecycle, ClosingTheLastWindowOnScreenEndsTheProgram) {
    ASSERT_TRUE(startMenu());
    ASSERT_TRUE(menu->openCategory(FormId::Form2));
    ASSERT_TRUE(menu->clickControl(FormId::Form2, "Image7"));  // hides the picture menu
    ASSERT_TRUE(menu->agreesWithModel());
    // Only hidden windows would be left: the program ends.
    ASSERT_TRUE(menu->closeThroughWindowManager(FormId::Form1));
    ASSERT_TRUE(menu->model().ended());
    EXPECT_TRUE(menu->endsWithStatus(0));
    EXPECT_TRUE(menu->startedNothingMore());
}

// Form1 closed, the picture menu alone on screen: an entry starts its
// viewer and hides the window, which leaves nothing on screen, so the
// program ends with status 0 instead of running on invisibly.
TEST_F(WindowLifecycle, AnEntryHidingTheLastWindowOnScreenEndsTheProgramAfterItsStart) {
    ASSERT_TRUE(startMenu());
    ASSERT_TRUE(menu->openCategory(FormId::Form2));
    ASSERT_TRUE(menu->closeThroughWindowManager(FormId::Form1));
    ASSERT_TRUE(menu->agreesWithModel());
    ASSERT_TRUE(menu->clickControl(FormId::Form2, "Image7"));
    ASSERT_TRUE(menu->model().ended());
    EXPECT_TRUE(menu->agreesWithModel());  // the viewer was started
    EXPECT_TRUE(menu->endsWithStatus(0));
    EXPECT_TRUE(menu->startedNothingMore());
}

}  // namespace
}  // namespace discmenu::e2e
