/*
 * Gives each test a scratch folder of its own and holds at most one menu for it. SetUp must come
 * first, since launchMenu hands that folder on; TearDown ends the menu before it removes the
 * folder, or keeps the folder when the test failed.
 */
#include "MenuTest.h"

#include <cstdlib>
#include <string>

namespace discmenu::e2e {

namespace fs = std::filesystem;

void MenuTest::SetUp() {
    if (auto missing = desktopMissing()) GTEST_SKIP() << *missing;
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp writes the name it chose over the X's, so the pattern must be a writable string.
    std::string pattern = (fs::path(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") / "discmenu-e2e.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make a scratch folder " << pattern;
    m_scratch = pattern;
}

void MenuTest::TearDown() {
    menu.reset();  // kills a menu still running
    // Still empty when SetUp skipped the test or could not make the folder.
    if (m_scratch.empty()) return;
    if (HasFailure()) {
        std::cout << "scratch folder kept: " << m_scratch << "\n";
    } else {
        std::error_code ignored;
        fs::remove_all(m_scratch, ignored);
    }
}

Drive MenuTest::demoDrive() { return {demoDiscs().disc, demoDiscs().bin}; }

Drive MenuTest::demoDriveWithBlanks() { return {demoDiscs().discWithBlanks, demoDiscs().bin}; }

RunningMenu& MenuTest::launchMenu(const Drive& drive, const fs::path& directory, Environment changes) {
    menu = std::make_unique<RunningMenu>(MenuStart{
        .drive = drive, .directory = directory, .scratch = m_scratch, .changes = std::move(changes)});
    return *menu;
}

::testing::AssertionResult MenuTest::startMenu() { return startMenu(demoDrive(), demoDrive().root); }

::testing::AssertionResult MenuTest::startMenu(const Drive& drive, const fs::path& directory) {
    launchMenu(drive, directory);
    return menu->becomesMapped(FormId::Form1);
}

}  // namespace discmenu::e2e
