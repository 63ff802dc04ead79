// The jokes button on a machine with no progman.exe: the menu's own viewer
// of WinHelp files, built beside the menu, shows the disc's help file of
// jokes, started in \jokes with the file's path, in a window of its own.

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/menu/MenuTest.h"
#include "tests/support/XWindows.h"

namespace discmenu::e2e {
namespace {

namespace fs = std::filesystem;

// The NUL-separated entries of a /proc file (cmdline, environ).
std::vector<std::string> procEntries(pid_t pid, const char* file) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::string> entries;
    for (std::size_t begin = 0; begin < bytes.size();) {
        const std::size_t end = bytes.find('\0', begin);
        entries.push_back(bytes.substr(begin, end - begin));
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    return entries;
}

// The process running `program` whose environment holds `mark`: this
// test's viewer, whatever other tests run beside it.
std::optional<pid_t> runningWithMark(const fs::path& program, const std::string& mark) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        if (fs::read_symlink(entry.path() / "exe", error) != program || error) continue;
        const pid_t pid = std::stoi(name);
        for (const std::string& variable : procEntries(pid, "environ"))
            if (variable == mark) return pid;
    }
    return std::nullopt;
}

class Jokes : public MenuTest {};

TEST_F(Jokes, OpenInTheMenusOwnHelpViewer) {
    const fs::path bin = scratch() / "bin";  // no progman.exe on PATH
    fs::create_directories(bin);
    const Drive drive{demoDiscs().disc, bin};
    const std::string mark = "DISCMENU_TEST_MARK=" + scratch().string();
    launchMenu(drive, drive.root, {{"DISCMENU_TEST_MARK", scratch().string()}});
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1));
    ASSERT_TRUE(menu->clickControl(FormId::Form1, "Image5"));

    const fs::path viewerProgram = fs::path(E2E_DISCMENU).parent_path() / "discmenu-help";
    std::optional<pid_t> viewer;
    ASSERT_TRUE(pollUntil([&] { return (viewer = runningWithMark(viewerProgram, mark)).has_value(); }))
        << "the help viewer never ran; menu's stderr: " << menu->process().standardError();
    struct EndViewer {
        pid_t pid;
        ~EndViewer() { ::kill(pid, SIGTERM); }
    } endViewer{*viewer};

    const fs::path helpFile = drive.root / "jokes" / "JOKES.HLP";
    EXPECT_EQ(procEntries(*viewer, "cmdline"), (std::vector<std::string>{viewerProgram.string(), helpFile.string()}));
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(*viewer) + "/cwd"), drive.root / "jokes");

    // Its window bears the help file's own title.
    testing::XWindows screen;
    ASSERT_TRUE(screen.connect(std::getenv("DISPLAY")));
    EXPECT_TRUE(pollUntil([&] { return screen.findByTitle("Jokes").has_value(); }))
        << "no window titled Jokes; menu's stderr: " << menu->process().standardError();
    EXPECT_TRUE(menu->process().running());
    EXPECT_TRUE(menu->form(FormId::Form1)->mapped);
}

}  // namespace
}  // namespace discmenu::e2e
