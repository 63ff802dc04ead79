// The main menu on the real program: the category buttons show their
// windows crosswise and only after the category sound; the jokes and
// sound-driver buttons start their programs; labels and bare ground do
// nothing; the exit button ends everything after the exit sound.

#include <gtest/gtest.h>

#include <array>

#include "tests/support/menu/MenuTest.h"

namespace discmenu::e2e {
namespace {

Clock::duration lengthOf(std::string_view menuPath) {
    return clipLength(onDisc(demoDiscs().disc, menuPath));
}

class MainMenu : public MenuTest {};

struct Category {
    const char* button;
    FormId shows;
    const char* title;
};

// Crosswise to their numbers: the audio button is Image2, the picture button Image3.
constexpr std::array kCategories{
    Category{"Image3", FormId::Form2, "Picture menu"},
    Category{"Image2", FormId::Form3, "Audio Menu"},
    Category{"Image4", FormId::Form4, "Misc Stuff"},
};

TEST_F(MainMenu, CategoryButtonsShowTheirWindowAfterTheCategorySound) {
    const Clock::duration sound = lengthOf("\\marlquist\\fenwo.WAV");
    ASSERT_TRUE(startMenu());
    for (const Category& category : kCategories) {
        SCOPED_TRACE(category.button);
        ASSERT_TRUE(menu->clickControl(FormId::Form1, category.button));
        const Clock::time_point clicked = menu->lastClickSent();
        const auto firstSeen = firstLookWhere([&] {
            const auto window = menu->form(category.shows);
            return window && window->mapped;
        });
        ASSERT_TRUE(firstSeen) << category.title << " never appeared; " << menu->windowsReport();
        EXPECT_GE(*firstSeen, clicked + sound)
            << category.title << " appeared before the category sound ended";
        EXPECT_TRUE(menu->agreesWithModel());
    }

    // Clicked again while its window is on screen, under the misc menu
    // opened last: the same window comes to the front, and no second one.
    const ScreenPoint underBoth{150, 380};
    const WindowId shown = menu->form(FormId::Form2)->id;
    ASSERT_EQ(windowUnderPointer(underBoth), topLevelOf(menu->form(FormId::Form4)->id));
    ASSERT_TRUE(menu->clickControl(FormId::Form1, "Image3"));
    ASSERT_TRUE(menu->agreesWithModel());
    EXPECT_TRUE(pollUntil([&] { return windowUnderPointer(underBoth) == topLevelOf(shown); }))
        << "Picture menu was not brought to the front";
    EXPECT_EQ(menu->form(FormId::Form2)->id, shown);
    EXPECT_TRUE(menu->startedNothingMore());
}

TEST_F(MainMenu, JokesAndDriverButtonsStartTheirPrograms) {
    ASSERT_TRUE(startMenu());
    ASSERT_TRUE(menu->clickControl(FormId::Form1, "Image5"));
    ASSERT_TRUE(menu->agreesWithModel());
    ASSERT_TRUE(menu->clickControl(FormId::Form1, "Image6"));
    ASSERT_TRUE(menu->agreesWithModel());
    ASSERT_TRUE(menu->clickControl(FormId::Form1, "Image5"));
    ASSERT_TRUE(menu->agreesWithModel());
    EXPECT_TRUE(menu->startedNothingMore());

    // The same starts, written out: progman.exe on the help file in \jokes,
    // then \mpeg\setup.exe in \mpeg.
    const Drive drive = demoDrive();
    const auto records = menu->log().records();
    ASSERT_EQ(records.size(), 3u);
    const ExpectedStart jokes{drive.bin / "progman.exe", drive.root / "jokes",
                              {drive.root / "jokes" / "JOKES.HLP"}};
    EXPECT_TRUE(sameStart(records[0], jokes));
    EXPECT_TRUE(sameStart(records[1], {drive.root / "MPEG" / "SETUP.EXE", drive.root / "MPEG", {}}));
    EXPECT_TRUE(sameStart(records[2], jokes));
}

TEST_F(MainMenu, LabelsAndBareGroundRunNothing) {
    ASSERT_TRUE(startMenu());
    std::vector<ClientPixel> pixels;
    for (const char* label : {"Text1", "Text2", "Text3", "Text4", "Text5"})
        pixels.push_back(centreOf(controlNamed(FormId::Form1, label)));
    // Black ground: above the first row, between the icons and labels, beside the exit button.
    pixels.insert(pixels.end(), {{48, 4}, {5, 120}, {80, 230}, {20, 235}, {95, 100}});
    for (ClientPixel pixel : pixels) {
        SCOPED_TRACE(::testing::Message() << "pixel " << pixel.x << ", " << pixel.y);
        ModelClick modelled;
        ASSERT_TRUE(menu->click(FormId::Form1, pixel, &modelled));
        ASSERT_TRUE(modelled.starts.empty() && (modelled.control == nullptr ||
                                                modelled.control->kind == ControlKind::TextBox))
            << "not a label or bare ground";
    }
    EXPECT_TRUE(menu->clicksBeforeHaveRun());
    EXPECT_TRUE(menu->startedNothingMore());
}

TEST_F(MainMenu, ExitButtonEndsTheProgramAfterTheExitSound) {
    const Clock::duration sound = lengthOf("\\marlquist\\b.WAV");
    ASSERT_TRUE(startMenu());
    ASSERT_TRUE(menu->openCategory(FormId::Form2));
    ASSERT_TRUE(menu->clickControl(FormId::Form2, "Image2"));  // hides the picture menu
    ASSERT_TRUE(menu->agreesWithModel());
    ASSERT_TRUE(menu->openCategory(FormId::Form4));

    ASSERT_TRUE(menu->clickControl(FormId::Form1, "Image1"));
    const Clock::time_point clicked = menu->lastClickSent();
    const auto firstSeenEnded = firstLookWhere([&] { return !menu->process().running(); });
    EXPECT_TRUE(menu->endsWithStatus(0));
    ASSERT_TRUE(firstSeenEnded);
    EXPECT_GE(*firstSeenEnded, clicked + sound) << "the program ended before its exit sound had played";
    EXPECT_TRUE(menu->startedNothingMore());
}

}  // namespace
}  // namespace discmenu::e2e
