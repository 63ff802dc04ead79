// The menu started from a folder that is not a disc: it still starts, and
// its first click that needs the disc shows the run-time error box, which
// ends the program with status 1 once dismissed. Nothing is started.

#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/menu/DiscLayout.h"
#include "tests/support/menu/MenuTest.h"

namespace discmenu::e2e {
namespace {

namespace fs = std::filesystem;

class NotADisc : public MenuTest {};

// The error box: a window of the menu titled "discmenu" that is none of its forms.
std::optional<WindowFacts> errorBox(RunningMenu& running) {
    for (WindowId window : windowsOfProcess(running.process().pid())) {
        const auto facts = windowFacts(window);
        if (!facts || !facts->mapped || facts->overrideRedirect) continue;
        const auto title = windowProperties(window, {"_NET_WM_NAME"});
        const bool isForm = std::any_of(kAllForms.begin(), kAllForms.end(), [&](FormId form) {
            const auto shown = running.form(form);
            return shown && shown->id == window;
        });
        if (!isForm && title.count("_NET_WM_NAME") && unquoted(title.at("_NET_WM_NAME")) == "discmenu")
            return facts;
    }
    return std::nullopt;
}

TEST_F(NotADisc, AnAudioEntryShowsTheErrorBoxAndTheProgramEnds) {
    const fs::path folder = scratch() / "not a disc";
    fs::create_directories(folder);
    // The walk up from the folder must find no autorun.inf, and the root it
    // ends at (a mount point) has no audio folder.
    for (fs::path at = folder;; at = at.parent_path()) {
        ASSERT_FALSE(demo::testing::findIgnoringCase(at, "autorun.inf")) << "autorun.inf in " << at;
        ASSERT_FALSE(demo::testing::findIgnoringCase(at, "audio")) << "an audio folder in " << at;
        if (at == at.root_path()) break;
    }

    launchMenu({folder, demoDiscs().bin}, folder);
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1));
    ASSERT_TRUE(menu->openCategory(FormId::Form3));
    ASSERT_TRUE(menu->clickControl(FormId::Form3, "Image1"));  // \audio\atca

    std::optional<WindowFacts> box;
    ASSERT_TRUE(pollUntil([&] { return (box = errorBox(*menu)).has_value(); }))
        << "no error box; stderr: " << menu->process().standardError();
    screenshot(frameOf(*box), scratch() / "error-box.png");
    // The entry stopped at the failing step: its window did not hide.
    EXPECT_TRUE(menu->form(FormId::Form3)->mapped);
    const std::string said = menu->process().standardError();
    EXPECT_NE(said.find("Run-time error 76"), std::string::npos) << said;
    EXPECT_NE(said.find("audio"), std::string::npos) << said;

    typeKeysIn(box->id, "Return");
    EXPECT_TRUE(menu->endsWithStatus(1));
    EXPECT_TRUE(menu->log().records().empty()) << "something was started";
}

}  // namespace
}  // namespace discmenu::e2e
