// Files that are no playable clip: each is named with its fault in the
// window and on stderr, and the program ends with status 2, at once and in
// bounded memory (it runs under a limit of its address space).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLabel>

#include "tests/player/PlayerRig.h"
#include "tests/support/Process.h"
#include "tests/support/ScratchFolder.h"

namespace discmenu::player {
namespace {

using namespace testing;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct BadRow {
    const char* name;
    const char* clip;   // in the fixture's folder; "fifo" and "device" are made here
    const char* fault;  // a phrase of the message
};

// The clip's path: a fixture file, or a named pipe or device made in `scratch`.
fs::path badClip(const BadRow& row, const fs::path& scratch) {
    const std::string clip = row.clip;
    if (clip == "fifo") {
        const fs::path fifo = scratch / "pipe.mov";
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        return fifo;
    }
    if (clip == "device") {
        const fs::path device = scratch / "zero.mov";
        fs::create_symlink("/dev/zero", device);
        return device;
    }
    return clipPath(row.clip);
}

class BadInput : public ::testing::TestWithParam<BadRow> {};

TEST_P(BadInput, TheWindowNamesTheFileAndItsFault) {
    discmenu::testing::ScratchFolder scratch("player-bad");
    const fs::path clip = badClip(GetParam(), scratch.path());
    PlayerWindow window(QString::fromStdString(clip.string()));
    QString said;
    int faults = 0;
    QObject::connect(&window, &PlayerWindow::faulted, [&](const QString& line) {
        said = line;
        ++faults;
    });
    window.open();
    ASSERT_TRUE(waitUntil([&] { return window.state() != PlayerWindow::State::Opening; }));
    EXPECT_EQ(window.state(), PlayerWindow::State::Faulted);
    EXPECT_EQ(faults, 1);
    EXPECT_TRUE(said.startsWith(QString::fromStdString(clip.string()) + ": ")) << said.toStdString();
    EXPECT_TRUE(said.contains(GetParam().fault)) << said.toStdString();
    EXPECT_TRUE(window.isVisible());
    bool shown = false;
    for (QLabel* label : window.findChildren<QLabel*>())
        shown = shown || (label->isVisible() && label->text() == said);
    EXPECT_TRUE(shown) << "the window does not show the message";
}

TEST_P(BadInput, TheProgramSaysItOnStderrAndEndsWithStatus2) {
    discmenu::testing::ScratchFolder scratch("player-bad");
    const fs::path clip = badClip(GetParam(), scratch.path());
    std::vector<std::string> argv{DISCMENU_PLAYER_PROGRAM, "--check", clip.string()};
#ifndef DISCMENU_PLAYER_UNLIMITED
    // 2 GB of address space: a player that believed a 65535 x 65535 header
    // would need 16 GiB for one picture.
    argv.insert(argv.begin(), {"/usr/bin/prlimit", "--as=2000000000"});
#endif
    e2e::Process player({.argv = argv,
                         .workingDirectory = scratch.path(),
                         .environment = e2e::currentEnvironment(),
                         .outputFolder = scratch.path()});
    const auto status = player.waitFor(60s);
    ASSERT_TRUE(status) << "the player hung";
    EXPECT_TRUE(status->exitedWith(2)) << e2e::describe(status);
    const std::string said = player.standardError();
    EXPECT_EQ(said.rfind("discmenu-player: " + clip.string() + ": ", 0), 0u) << said;
    EXPECT_NE(said.find(GetParam().fault), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadInput,
    ::testing::Values(BadRow{"NotAVideo", "notes.mov", "not a video or sound clip"},
                      BadRow{"CutMovie", "cut.mov", "is cut short"},
                      BadRow{"CutAvi", "cut.avi", "is cut short"},
                      BadRow{"MovieWithoutMoov", "no-moov.mov", "has no movie atom (moov)"},
                      BadRow{"UnknownCodec", "unknown-codec.mov", "which nothing here decodes"},
                      BadRow{"NoSize", "size-0x0.mov", "0 x 0 pixels"},
                      BadRow{"HugeSize", "size-65535.mov", "65535 x 65535 pixels"},
                      BadRow{"DaysLong", "three-days.mov", "3 days long"},
                      BadRow{"NamedPipe", "fifo", "is a named pipe"},
                      BadRow{"Device", "device", "is a character device"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace discmenu::player
