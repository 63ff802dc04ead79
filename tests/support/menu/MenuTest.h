#pragma once
// The fixture of the whole-program tests: skips when there is no desktop,
// gives each test a scratch folder (kept when the test fails, for its logs)
// and starts the real menu from a demo disc.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "tests/support/menu/DemoDiscs.h"
#include "tests/support/menu/RunningMenu.h"
#include "tests/support/ScratchFolder.h"

namespace discmenu::e2e {

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The demo disc and its system programs.
    static Drive demoDrive();
    static Drive demoDriveWithBlanks();

    // Starts the menu in `directory` of `drive`, without waiting for anything;
    // `executable` as in MenuStart.
    RunningMenu& launchMenu(const Drive& drive, const std::filesystem::path& directory,
                            Environment changes = {}, const std::filesystem::path& executable = {});

    // Starts the menu at the root of the demo disc and waits for Form1.
    ::testing::AssertionResult startMenu();
    ::testing::AssertionResult startMenu(const Drive& drive, const std::filesystem::path& directory);

    // A click that must run exactly one entry of a category window. When the
    // entry hides the window, the category button shows it again, and it
    // comes back where it was.
    void clickOneEntry(FormId form, ClientPixel pixel);

    const std::filesystem::path& scratch() const { return m_scratch->path(); }

    std::unique_ptr<RunningMenu> menu;

private:
    std::optional<testing::ScratchFolder> m_scratch;
};

}  // namespace discmenu::e2e
