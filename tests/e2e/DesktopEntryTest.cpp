// The desktop entry, with the real GIO tools against an install in a
// scratch prefix: the content type the shared MIME database gives a disc
// with autorun.inf resolves to our entry, and launching the entry with a
// disc's root, as the desktop does for an inserted disc, starts the menu on
// that disc although the launcher's own folder is no disc.

#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <sstream>

#include "tests/support/ChildProcess.h"
#include "tests/support/menu/MenuTest.h"

namespace discmenu::e2e {
namespace {

namespace fs = std::filesystem;
using testing::run;

constexpr const char* kDiscType = "x-content/win32-software";

// The process running `program`, if any.
std::optional<pid_t> processRunning(const fs::path& program) {
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::error_code error;
        const fs::path exe = fs::read_symlink(entry.path() / "exe", error);
        if (!error && exe == program) return pid_t(std::stol(entry.path().filename()));
    }
    return std::nullopt;
}

class DesktopEntry : public MenuTest {};

TEST_F(DesktopEntry, AnInsertedDiscOffersTheMenuAndLaunchingItStartsOnThatDisc) {
    // What shared-mime-info says a medium with autorun.inf is.
    std::ifstream treeMagic("/usr/share/mime/treemagic", std::ios::binary);
    std::stringstream magic;
    magic << treeMagic.rdbuf();
    const std::string rules = magic.str();
    const auto section = rules.find(std::string(kDiscType) + "]\n");
    ASSERT_NE(section, std::string::npos) << "the shared MIME database has no " << kDiscType;
    EXPECT_NE(rules.substr(section, rules.find("\n[", section) - section).find(">\"autorun.inf\"=file"),
              std::string::npos)
        << "the shared MIME database does not give autorun.inf discs " << kDiscType;

    const fs::path prefix = scratch() / "prefix";
    const auto install = run({.argv = {"cmake", "--install", E2E_BUILD_DIR, "--prefix", prefix.string()},
                              .timeLimit = std::chrono::seconds(120)});
    ASSERT_EQ(install.exitStatus, 0) << install.err;
    const fs::path entry = prefix / "share/applications/discmenu.desktop";
    ASSERT_TRUE(fs::is_regular_file(entry));
    // GIO finds handlers of a type through the index that Debian's trigger
    // for desktop entries rebuilds on every install.
    const auto index = run({.argv = {"update-desktop-database", entry.parent_path().string()}});
    ASSERT_EQ(index.exitStatus, 0) << index.err;

    // Only the scratch prefix and the system's data; no user settings. GIO
    // offers an entry only when its program is on PATH.
    const std::vector<std::pair<std::string, std::string>> desktop{
        {"PATH", (prefix / "bin").string() + ":" + demoDrive().bin.string() + ":" + std::getenv("PATH")},
        {"XDG_DATA_DIRS", (prefix / "share").string() + ":/usr/share"},
        {"XDG_DATA_HOME", (scratch() / "data").string()},
        {"XDG_CONFIG_HOME", (scratch() / "config").string()},
        {"XDG_CONFIG_DIRS", (scratch() / "config-dirs").string()},
    };
    const auto mime = run({.argv = {"gio", "mime", kDiscType}, .environment = desktop});
    ASSERT_EQ(mime.exitStatus, 0) << mime.err;
    EXPECT_NE(mime.out.find("Registered applications:\n\tdiscmenu.desktop\n"), std::string::npos)
        << mime.out;
    // Offered for CD images and CUE sheets too (the desktop's own mounter
    // stays the default where it is installed: the entry sets no default).
    for (const char* imageType : {"application/x-cd-image", "application/x-cue"}) {
        const auto offered = run({.argv = {"gio", "mime", imageType}, .environment = desktop});
        ASSERT_EQ(offered.exitStatus, 0) << offered.err;
        const auto registered = offered.out.find("Registered applications:\n");
        ASSERT_NE(registered, std::string::npos) << imageType << ": " << offered.out;
        EXPECT_NE(offered.out.find("\tdiscmenu.desktop\n", registered), std::string::npos)
            << imageType << ": " << offered.out;
    }

    const fs::path log = scratch() / "starts.log";
    auto launching = desktop;
    launching.insert(launching.end(),
                     {{demo::kRecordVariable, log.string()}, {demo::kExitVariable, "1"}});
    const auto launch = run({.argv = {"gio", "launch", entry.string(), demoDrive().root.string()},
                             .workingDirectory = scratch(),
                             .environment = launching});
    ASSERT_EQ(launch.exitStatus, 0) << launch.err;

    const fs::path program = prefix / "bin/discmenu";
    std::optional<pid_t> pid;
    std::optional<WindowFacts> form1;
    ASSERT_TRUE(pollUntil([&] {
        if (!pid) pid = processRunning(program);
        if (!pid) return false;
        for (WindowId window : windowsOfProcess(*pid, Mapped::Only)) form1 = windowFacts(window);
        return form1.has_value();
    })) << "the launched menu showed no window";
    EXPECT_EQ(form1->rect, (ScreenRect{509, 214, 96, 246}));

    // The jokes button starts the help program in the disc's jokes folder.
    const ClientPixel jokes = centreOf(controlNamed(FormId::Form1, "Image5"));
    clickAt({form1->rect.x + jokes.x, form1->rect.y + jokes.y});
    const auto records = StartLog(log).waitForCount(1, kPatience);
    ::kill(*pid, SIGKILL);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(sameStart(records[0], {demoDrive().bin / "progman.exe",
                                       onDisc(demoDrive().root, "\\jokes"),
                                       {onDisc(demoDrive().root, "\\jokes\\jokes.hlp")}}));
}

}  // namespace
}  // namespace discmenu::e2e
