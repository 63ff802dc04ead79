// The menu started on a disc image (`discmenu IMAGE`): images made at test
// time from the demo disc (make-images.sh) are mounted for real through
// fuseiso, the menu runs from them as from a disc, and at its end nothing
// is left mounted or running, whether it ends by its exit button or by a
// signal. Damaged images are refused with the file and the reason, and
// nothing is mounted.
//
// The route is FUSE on every machine: a udisksctl whose daemon never
// answers (/bin/false) stands first on PATH. A real udisks runs in
// UdisksImageTest.cpp; the udisks route's choices are tested with a
// recording fake in the POSIX tests.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/e2e/images/ImageFacts.h"
#include "tests/support/Poll.h"
#include "tests/support/menu/MenuTest.h"

namespace discmenu::e2e {
namespace {

namespace fs = std::filesystem;

class ImageTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        if (IsSkipped()) return;
        if (auto missing = fuseMissing()) GTEST_SKIP() << *missing;
        const fs::path noDaemon = scratch() / "no-udisks-daemon";
        fs::create_directories(noDaemon);
        fs::create_symlink("/bin/false", noDaemon / "udisksctl");
        const Environment environment = currentEnvironment();
        const auto path = environment.find("PATH");
        pathWithoutUdisks = noDaemon.string() + ":" + demoDrive().bin.string() + ":" +
                            (path == environment.end() ? "" : path->second);
    }

    // Starts a menu on `image` with a scratch folder of its own, named `name`.
    std::unique_ptr<RunningMenu> menuOnImage(const fs::path& image, const std::string& name, Environment changes) {
        const fs::path folder = scratch() / name;
        fs::create_directories(folder);
        changes["PATH"] = pathWithoutUdisks;
        return std::make_unique<RunningMenu>(MenuStart{.drive = {.root = folder, .bin = demoDrive().bin},
                                                       .directory = folder, .scratch = folder,
                                                       .changes = std::move(changes), .arguments = {image.string()}});
    }

    std::string pathWithoutUdisks;
};

struct ImageRow {
    const char* name;
    const char* file;         // under the images' folder
    bool image;               // false: a folder, started as a disc
    bool executablePrograms;  // the disc's programs keep their executable bit
};
void PrintTo(const ImageRow& row, std::ostream* out) { *out << row.name; }

class FromImage : public ImageTest, public ::testing::WithParamInterface<ImageRow> {};

TEST_P(FromImage, RunsAsFromTheDiscAndLeavesNothingMounted) {
    const ImageRow& row = GetParam();
    const fs::path given = imageFolder() / row.file;
    // The data file that the mount names.
    const fs::path data = fs::canonical(std::string(row.file) == "disc.cue" ? imageFolder() / "Disc.BIN" : given);

    Drive drive{.root = scratch(), .bin = demoDrive().bin};
    menu = std::make_unique<RunningMenu>(MenuStart{.drive = drive, .directory = scratch(), .scratch = scratch(),
                                                   .changes = {{"PATH", pathWithoutUdisks}},
                                                   .arguments = {given.string()}});
    fs::path root = given;
    if (row.image) {
        ASSERT_TRUE(pollUntil([&] { return mountsOf(data).size() == 1; })) << menu->process().standardError();
        root = mountsOf(data).front();
        EXPECT_TRUE(fs::is_directory(root / "marlquist") || fs::is_directory(root / "MARLQUIST"));
    }
    menu->discMountedAt(root);
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1)) << menu->windowsReport();
    EXPECT_TRUE(pollUntil([&] { return playsSound(menu->process().pid()); }))
        << "no clip of the image heard";

    // The misc menu's player gets a clip on the image; the jokes start in
    // the image's folder; an audio entry runs the disc's own program in its folder.
    ASSERT_TRUE(menu->openCategory(FormId::Form4));
    ASSERT_NO_FATAL_FAILURE(clickOneEntry(FormId::Form4, centreOf(controlNamed(FormId::Form4, "Image32"))));
    ASSERT_TRUE(menu->clickControl(FormId::Form1, "Image5"));
    ASSERT_TRUE(menu->agreesWithModel());
    if (row.executablePrograms) {
        ASSERT_TRUE(menu->openCategory(FormId::Form3));
        ASSERT_NO_FATAL_FAILURE(clickOneEntry(FormId::Form3, centreOf(controlNamed(FormId::Form3, "Image8"))));
    }
    EXPECT_TRUE(menu->startedNothingMore());
    const auto records = menu->log().records();
    ASSERT_EQ(records.size(), row.executablePrograms ? 3u : 2u);
    EXPECT_TRUE(sameStart(records[0], {demoDrive().bin / "mplayer.exe", root,
                                       {onDisc(root, "\\cat\\st\\stm\\trekky1.qt")}}));
    EXPECT_TRUE(sameStart(records[1], {demoDrive().bin / "progman.exe", onDisc(root, "\\jokes"),
                                       {onDisc(root, "\\jokes\\jokes.hlp")}}));

    // The exit button; then the mount is gone and its reader has ended.
    ASSERT_TRUE(menu->clickControl(FormId::Form1, "Image1"));
    EXPECT_TRUE(menu->endsWithStatus(0));
    if (row.image) {
        EXPECT_TRUE(mountsOf(data).empty()) << "still mounted after the end";
        EXPECT_TRUE(pollUntil([&] { return readersOf(data) == 0; })) << "fuseiso outlived the menu";
        EXPECT_FALSE(fs::exists(root)) << "the mount point was left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(
    , FromImage,
    ::testing::Values(ImageRow{"IsoWithoutExtensions", "plain.iso", true, false},
                      ImageRow{"IsoWithJolietAndRockRidge", "rockridge.iso", true, true},
                      ImageRow{"RawBinCue", "disc.cue", true, true},
                      // As a reader that shows "SHOW.EXE;1" would present plain.iso.
                      ImageRow{"NamesWithIsoVersions", "shown", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageTest, ADiscProgramStillRunningKeepsReadingTheImageAfterTheMenuEnds) {
    const fs::path image = fs::canonical(imageFolder() / "rockridge.iso");
    // The disc's programs stay (with their window) until killed.
    menu = menuOnImage(image, "menu", {{demo::kExitVariable, "0"}, {demo::kCloseAfterVariable, "600"}});
    ASSERT_TRUE(pollUntil([&] { return mountsOf(image).size() == 1; })) << menu->process().standardError();
    menu->discMountedAt(mountsOf(image).front());
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1)) << menu->windowsReport();
    ASSERT_TRUE(menu->openCategory(FormId::Form3));
    ASSERT_NO_FATAL_FAILURE(clickOneEntry(FormId::Form3, centreOf(controlNamed(FormId::Form3, "Image8"))));
    const auto records = menu->log().records();
    ASSERT_EQ(records.size(), 1u);
    const pid_t program = records[0].session;  // it leads its own session
    struct ProgramEnd {
        pid_t pid;
        ~ProgramEnd() { ::kill(pid, SIGKILL); }
    } killedAtTheEnd{program};

    ASSERT_TRUE(menu->clickControl(FormId::Form1, "Image1"));
    EXPECT_TRUE(menu->endsWithStatus(0));
    // Unmounted lazily: gone from the mount table, still read by the program
    // in its folder, and its reader still there for it.
    EXPECT_TRUE(mountsOf(image).empty());
    const fs::path folder = fs::path("/proc") / std::to_string(program) / "cwd";
    std::error_code error;
    EXPECT_FALSE(fs::is_empty(folder, error)) << error.message();
    EXPECT_TRUE(fs::is_regular_file(folder / records[0].program.substr(records[0].program.rfind('/') + 1), error))
        << records[0].program;
    EXPECT_EQ(readersOf(image), 1);

    ::kill(program, SIGKILL);
    EXPECT_TRUE(pollUntil([&] { return readersOf(image) == 0; })) << "fuseiso outlived the last program on the disc";
}

TEST_F(ImageTest, ASecondMenuOnTheImageUsesTheSameMountAndTheLastMenuReleasesIt) {
    const fs::path image = fs::canonical(imageFolder() / "rockridge.iso");
    menu = menuOnImage(image, "first", {});
    ASSERT_TRUE(pollUntil([&] { return mountsOf(image).size() == 1; })) << menu->process().standardError();
    const fs::path root = mountsOf(image).front();
    menu->discMountedAt(root);
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1)) << menu->windowsReport();

    auto second = menuOnImage(image, "second", {});
    second->discMountedAt(root);
    ASSERT_TRUE(second->becomesMapped(FormId::Form1)) << second->windowsReport();
    EXPECT_EQ(mountsOf(image), std::vector<std::string>{root.string()}) << "mounted twice";

    // The second, in front, ends first: the first still runs on the image.
    ASSERT_TRUE(second->clickControl(FormId::Form1, "Image1"));
    EXPECT_TRUE(second->endsWithStatus(0));
    EXPECT_EQ(mountsOf(image), std::vector<std::string>{root.string()}) << "unmounted under the first menu";

    ASSERT_TRUE(menu->clickControl(FormId::Form1, "Image1"));
    EXPECT_TRUE(menu->endsWithStatus(0));
    EXPECT_TRUE(mountsOf(image).empty()) << "still mounted after the last menu";
    EXPECT_TRUE(pollUntil([&] { return readersOf(image) == 0; })) << "fuseiso outlived the menus";
}

struct SignalRow {
    const char* name;
    int number;
};
void PrintTo(const SignalRow& row, std::ostream* out) { *out << row.name; }

class EndingSignal : public ImageTest, public ::testing::WithParamInterface<SignalRow> {};

// A signal ends the menu as closing its window does: the image's mount and
// its reader go, and the menu ends by that signal.
TEST_P(EndingSignal, EndsTheMenuAndReleasesTheImage) {
    const fs::path image = fs::canonical(imageFolder() / "rockridge.iso");
    menu = menuOnImage(image, "menu", {});
    ASSERT_TRUE(pollUntil([&] { return mountsOf(image).size() == 1; })) << menu->process().standardError();
    const fs::path root = mountsOf(image).front();
    menu->discMountedAt(root);
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1)) << menu->windowsReport();

    ASSERT_EQ(::kill(menu->process().pid(), GetParam().number), 0);
    const auto status = menu->process().waitFor(kPatience);
    ASSERT_TRUE(status) << "the menu did not end";
    EXPECT_TRUE(status->kind == ExitStatus::Kind::Signalled && status->code == GetParam().number)
        << describe(status);
    EXPECT_TRUE(mountsOf(image).empty()) << "still mounted after the signal";
    EXPECT_TRUE(pollUntil([&] { return readersOf(image) == 0; })) << "fuseiso outlived the menu";
    EXPECT_EQ(loopsOn(image), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(root)) << "the mount point was left behind";
}

INSTANTIATE_TEST_SUITE_P(, EndingSignal,
                         ::testing::Values(SignalRow{"Term", SIGTERM}, SignalRow{"Interrupt", SIGINT},
                                           SignalRow{"HangUp", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second signal ends the menu at once, here while its release of the
// image hangs in a fusermount that never returns.
TEST_F(ImageTest, ASecondSignalEndsTheMenuAtOnce) {
    const fs::path image = fs::canonical(imageFolder() / "rockridge.iso");
    const fs::path hanging = scratch() / "hanging";
    fs::create_directories(hanging);
    std::ofstream(hanging / "fusermount") << "#!/bin/sh\necho $$ > \"$(dirname \"$0\")/pid\"\nexec sleep 600\n";
    fs::permissions(hanging / "fusermount", fs::perms::owner_all);
    pathWithoutUdisks = hanging.string() + ":" + pathWithoutUdisks;
    menu = menuOnImage(image, "menu", {});
    ASSERT_TRUE(pollUntil([&] { return mountsOf(image).size() == 1; })) << menu->process().standardError();
    const fs::path root = mountsOf(image).front();
    struct Released {
        fs::path hanging, root;
        ~Released() {
            std::ifstream pid(hanging / "pid");
            if (pid_t fake = 0; pid >> fake && fake > 0) ::kill(fake, SIGKILL);
            Process unmount(ProcessOptions{.argv = {"/bin/fusermount", "-u", "-z", root.string()},
                                           .workingDirectory = hanging, .environment = currentEnvironment(),
                                           .outputFolder = hanging});
            unmount.waitFor(kPatience);
        }
    } releasedAtTheEnd{hanging, root};
    menu->discMountedAt(root);
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1)) << menu->windowsReport();

    ASSERT_EQ(::kill(menu->process().pid(), SIGTERM), 0);
    ASSERT_TRUE(pollUntil([&] { return fs::exists(hanging / "pid"); })) << "the release never ran fusermount";
    ASSERT_EQ(::kill(menu->process().pid(), SIGINT), 0);
    // Ended by the second signal's handler, not by the first signal after the release.
    const auto status = menu->process().waitFor(kPatience);
    EXPECT_TRUE(status && status->exitedWith(128 + SIGINT)) << describe(status);
}

struct DamagedRow {
    const char* name;
    const char* file;    // under the images' folder
    const char* named;   // the file the error names
    const char* reason;
};
void PrintTo(const DamagedRow& row, std::ostream* out) { *out << row.name; }

class DamagedImage : public ImageTest, public ::testing::WithParamInterface<DamagedRow> {};

TEST_P(DamagedImage, IsRefusedWithTheFileAndTheReasonAndNothingMounted) {
    const DamagedRow& row = GetParam();
    Environment environment = currentEnvironment();
    environment["PATH"] = pathWithoutUdisks;
    Process menuProcess(ProcessOptions{.argv = {E2E_DISCMENU, (imageFolder() / row.file).string()},
                                       .workingDirectory = scratch(),
                                       .environment = environment,
                                       .outputFolder = scratch()});
    const auto status = menuProcess.waitFor(kPatience);
    ASSERT_TRUE(status && status->exitedWith(2)) << describe(status);
    const std::string error = menuProcess.standardError();
    EXPECT_EQ(error.rfind("discmenu: \"" + (imageFolder() / row.named).string() + "\": ", 0), 0u) << error;
    EXPECT_NE(error.find(row.reason), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
    EXPECT_TRUE(mountsOf(imageFolder() / row.named).empty());
    EXPECT_FALSE(fs::exists(fs::path(environment["XDG_RUNTIME_DIR"]) / "discmenu" / "images" / fs::path(row.named).stem()));
}

INSTANTIATE_TEST_SUITE_P(
    , DamagedImage,
    ::testing::Values(DamagedRow{"IsoCutInHalf", "damaged/cut.iso", "damaged/cut.iso", "the image is cut short"},
                      DamagedRow{"IsoWithoutVolume", "damaged/novolume.iso", "damaged/novolume.iso", "holds no ISO 9660 volume"},
                      DamagedRow{"BinCutShort", "damaged/cut.cue", "damaged/cut.bin", "the image is cut short"},
                      DamagedRow{"CueAudioFirst", "damaged/audio.cue", "damaged/audio.cue", "the first track is an audio track"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace discmenu::e2e
