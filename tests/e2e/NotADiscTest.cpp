// The menu started from a folder that is not a disc: it still starts, says
// so on stderr and as a desktop notification, and its first click that
// needs the disc shows the run-time error box, which ends the program with
// status 1 once dismissed. Nothing else is started.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/ChildProcess.h"
#include "tests/support/menu/DiscLayout.h"
#include "tests/support/menu/MenuTest.h"

namespace discmenu::e2e {
namespace {

namespace fs = std::filesystem;

class NotADisc : public MenuTest {
protected:
    // A folder on no disc: the walk up from it finds no autorun.inf, and the
    // root it ends at (a mount point) has no audio folder.
    fs::path folderOnNoDisc() {
        const fs::path folder = scratch() / "not a disc";
        fs::create_directories(folder);
        for (fs::path at = folder;; at = at.parent_path()) {
            EXPECT_FALSE(demo::testing::findIgnoringCase(at, "autorun.inf")) << "autorun.inf in " << at;
            EXPECT_FALSE(demo::testing::findIgnoringCase(at, "audio")) << "an audio folder in " << at;
            if (at == at.root_path()) break;
        }
        return folder;
    }
};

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
    const fs::path folder = folderOnNoDisc();
    if (HasFailure()) return;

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

// The notification goes through gdbus, here the demo program under that
// name, which records its arguments. A session bus address must be set (the
// stand-in never uses it): without a bus the menu sends nothing.
TEST_F(NotADisc, SaysSoAtStartOnStderrAndAsADesktopNotification) {
    const fs::path folder = folderOnNoDisc();
    if (HasFailure()) return;
    const fs::path standIns = scratch() / "stand-ins";
    fs::create_directories(standIns);
    fs::create_symlink(fs::canonical(demoDiscs().bin / "mplayer.exe"), standIns / "gdbus");

    launchMenu({folder, demoDiscs().bin}, folder,
               {{"PATH", standIns.string() + ":" + demoDiscs().bin.string()},
                {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (scratch() / "no-bus").string()}});
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1));
    const auto records = menu->log().waitForCount(1, kPatience);
    ASSERT_EQ(records.size(), 1u) << "no notification; stderr: " << menu->process().standardError();
    const std::vector<std::string> arguments = records.front().arguments();
    ASSERT_NE(std::find(arguments.begin(), arguments.end(), "org.freedesktop.Notifications.Notify"),
              arguments.end());
    std::string said;
    for (const std::string& argument : arguments) said += argument + "\n";
    EXPECT_NE(said.find("'discmenu: no disc found'"), std::string::npos) << said;
    // The body names the folder and both ways to start on a disc.
    EXPECT_NE(said.find(folder.string()), std::string::npos) << said;
    EXPECT_NE(said.find("discmenu /media/cdrom"), std::string::npos) << said;
    EXPECT_NE(said.find(".iso"), std::string::npos) << said;
    const std::string stderrText = menu->process().standardError();
    EXPECT_NE(stderrText.find("discmenu: no disc found: "), std::string::npos) << stderrText;

    // The rest is as before: the menu shows, and the exit button ends it.
    ASSERT_TRUE(menu->clickControl(FormId::Form1, "Image1"));
    EXPECT_TRUE(menu->endsWithStatus(0));
    EXPECT_EQ(menu->log().records().size(), 1u) << "something else was started";
}

}  // namespace
}  // namespace discmenu::e2e
