/*
 * Gives each desktop test a scratch folder and runs the real menu with it. SetUp makes the folder
 * that launchMenu passes on, so a launch needs a SetUp that did not skip. TearDown ends the menu
 * before it drops or keeps that folder, as the menu's output goes there. clickOneEntry follows one
 * entry from its click to the return of its window.
 */
#include "tests/support/menu/MenuTest.h"

#include <cstdlib>
#include <string>

namespace discmenu::e2e {

namespace fs = std::filesystem;

void MenuTest::SetUp() {
    if (auto missing = desktopMissing()) GTEST_SKIP() << *missing;
    m_scratch.emplace("discmenu-e2e");
}

void MenuTest::TearDown() {
    menu.reset();  // kills a menu still running
    // Empty after a skipped SetUp: GTEST_SKIP returns before the folder is made.
    if (!m_scratch) return;
    if (HasFailure()) {
        std::cout << "scratch folder kept: " << m_scratch->path() << "\n";
        m_scratch->keep();
    }
    m_scratch.reset();
}

Drive MenuTest::demoDrive() { return {demoDiscs().disc, demoDiscs().bin}; }

Drive MenuTest::demoDriveWithBlanks() { return {demoDiscs().discWithBlanks, demoDiscs().bin}; }

RunningMenu& MenuTest::launchMenu(const Drive& drive, const fs::path& directory, Environment changes,
                                  const fs::path& executable) {
    menu = std::make_unique<RunningMenu>(MenuStart{.drive = drive,
                                                   .directory = directory,
                                                   .scratch = m_scratch->path(),
                                                   .changes = std::move(changes),
                                                   .executable = executable});
    return *menu;
}

::testing::AssertionResult MenuTest::startMenu() { return startMenu(demoDrive(), demoDrive().root); }

::testing::AssertionResult MenuTest::startMenu(const Drive& drive, const fs::path& directory) {
    launchMenu(drive, directory);
    return menu->becomesMapped(FormId::Form1);
}

void MenuTest::clickOneEntry(FormId form, ClientPixel pixel) {
    SCOPED_TRACE(::testing::Message() << formName(form) << " pixel " << pixel.x << ", " << pixel.y);
    ModelClick modelled;
    ASSERT_TRUE(menu->click(form, pixel, &modelled));
    // These facts were read before the click was sent, so they hold even if the entry has hidden
    // the window since.
    const ScreenRect before = menu->lastClicked()->rect;
    ASSERT_EQ(modelled.starts.size(), 1u) << "the model runs no entry there";
    ASSERT_TRUE(menu->agreesWithModel());
    // agreesWithModel has just matched the screen to the model, so the model can tell whether the
    // entry hid its window.
    if (!menu->model().visible(form)) {
        ASSERT_TRUE(menu->openCategory(form));
        EXPECT_EQ(menu->form(form)->rect, before) << "not shown again where it was";
    }
}

}  // namespace discmenu::e2e
