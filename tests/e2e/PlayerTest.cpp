// A misc-menu video on a machine with no program named mplayer.exe and no
// desktop opener on PATH: the menu starts its own player, discmenu-player
// (built beside it), on the clip, in the menu's current folder, and the
// player's window, titled with the clip's name, shows moving pictures.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/XWindows.h"
#include "tests/support/menu/MenuTest.h"

namespace discmenu::e2e {
namespace {

namespace fs = std::filesystem;

struct Started {
    pid_t pid;
    std::vector<std::string> argv;
    fs::path folder;
};

// The running processes of `executable` whose environment holds `entry`
// ("NAME=value"), with their arguments and folders: a test's own, where the
// entry is the test's (its scratch folder's path), also while another
// test's player is still ending.
std::vector<Started> processesOf(const fs::path& executable, const std::string& entry) {
    std::vector<Started> found;
    for (const auto& process : fs::directory_iterator("/proc")) {
        const std::string name = process.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code error;
        if (fs::read_symlink(process.path() / "exe", error) != executable || error) continue;
        std::ifstream environment(process.path() / "environ", std::ios::binary);
        bool ours = false;
        for (std::string item; !ours && std::getline(environment, item, '\0');) ours = item == entry;
        if (!ours) continue;
        Started started{std::stoi(name), {}, fs::read_symlink(process.path() / "cwd", error)};
        std::ifstream in(process.path() / "cmdline", std::ios::binary);
        for (std::string argument; std::getline(in, argument, '\0');) started.argv.push_back(argument);
        found.push_back(std::move(started));
    }
    return found;
}

class OwnPlayer : public MenuTest {};

TEST_F(OwnPlayer, AVideoEntryPlaysInTheMenusPlayerWithoutAnyOtherPlayer) {
    // A copy of the demo disc whose clip lasts ten seconds, so the pictures
    // still move when the test looks, however busy the machine.
    const Drive drive{scratch() / "disc", scratch() / "bin"};
    fs::copy(demoDiscs().disc, drive.root, fs::copy_options::recursive);
    fs::create_directories(drive.bin);
    const fs::path clip = onDisc(drive.root, "\\cat\\st\\stm\\trekky1.qt");
    const std::string make = "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=160x120:rate=15:duration=10 "
                             "-f lavfi -i sine=sample_rate=22050:duration=10 -c:v svq1 -pix_fmt yuv410p "
                             "-c:a adpcm_ima_qt -ac 1 -f mov '" + clip.string() + "'";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;

    // Nothing on PATH: no mplayer.exe, no xdg-open, no gio, no gst-play-1.0.
    launchMenu(drive, drive.root, {{"PATH", drive.bin.string()}});
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1));
    ASSERT_TRUE(menu->clickControl(FormId::Form1, "Image4"));
    ASSERT_TRUE(menu->becomesMapped(FormId::Form4));
    ASSERT_TRUE(menu->clickControl(FormId::Form4, "Image32"));  // "Parody": \cat\st\stm\trekky1.qt

    const fs::path player = fs::canonical(fs::path(E2E_BUILD_DIR) / "discmenu-player");
    std::vector<Started> players;
    // A process seen in the middle of its execve already runs the player's
    // file but has no arguments yet: it is looked at again.
    ASSERT_TRUE(pollUntil([&] {
        players = processesOf(player, "PATH=" + drive.bin.string());
        return !players.empty() && std::ranges::none_of(players, [](const Started& s) { return s.argv.empty(); });
    })) << "no player started";
    ASSERT_EQ(players.size(), 1u);
    struct Ender {
        pid_t pid;
        ~Ender() { ::kill(pid, SIGTERM); }
    } ender{players.front().pid};
    EXPECT_EQ(players.front().argv, (std::vector<std::string>{player.string(), clip.string()}));
    EXPECT_EQ(players.front().folder, fs::canonical(drive.root));

    testing::XWindows screen;
    ASSERT_TRUE(screen.connect(std::getenv("DISPLAY")));
    std::optional<testing::XWindows::Seen> first;
    ASSERT_TRUE(pollUntil([&] { return (first = screen.findByTitle(clip.filename().string())).has_value(); }))
        << "no window titled " << clip.filename();
    EXPECT_GE(first->width, 160);
    EXPECT_GE(first->height, 120);
    EXPECT_TRUE(pollUntil([&] {
        const auto now = screen.findByTitle(clip.filename().string());
        return now && now->pixels != first->pixels;
    })) << "the player's window shows no moving pictures";
    EXPECT_EQ(menu->process().standardError().find("nothing here could play"), std::string::npos)
        << menu->process().standardError();
}

}  // namespace
}  // namespace discmenu::e2e
