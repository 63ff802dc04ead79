// Windows programs under wine: the disc as a drive of the wine prefix,
// found or made there and nowhere else, and the first start on a prefix
// that wine has not set up yet. Without wine: the folder is opened and
// stderr says why.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <future>
#include <set>

#include "tests/posix/LaunchFixture.h"
#include "actions/ProgramLauncher.h"
#include "base/RuntimeError.h"
#include "platform/posix/process/Spawn.h"
#include "platform/posix/wine/WinePrefix.h"
#include "platform/posix/wine/WineWarmUp.h"

namespace discmenu {
namespace {

namespace fs = std::filesystem;
using testing::LaunchFixture;

// Every entry below `folder`, relative to it.
std::set<std::string> entriesBelow(const fs::path& folder) {
    std::set<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        entries.insert(entry.path().lexically_relative(folder).string());
    return entries;
}

class WineFixture : public LaunchFixture {
protected:
    WineFixture() {
        m_tree.file("MPEG/SETUP.EXE", testing::windowsProgramHeader(WindowsProgramKind::Pe32Plus), fs::perms(0755));
        m_tree.file("PICTURE/ADS/SHOW.EXE", testing::windowsProgramHeader(WindowsProgramKind::Pe32Plus), fs::perms(0755));
        m_tree.file("jokes/JOKES.HLP", "");
        m_tree.file("autorun.inf", "[autorun]\n");
        m_elsewhere = m_tree.base() / "elsewhere";
        fs::create_directories(m_elsewhere);
        fs::create_directory_symlink(m_tree.root(), m_tree.base() / "disc-link");
    }

    fs::path drive(const char* name) const { return m_winePrefix / "dosdevices" / name; }

    fs::path m_elsewhere;
};

struct DriveRow {
    const char* name;
    std::vector<std::pair<const char*, const char*>> entries;  // letter, target ("{root}" expanded)
    char letter;                                               // the drive the disc gets
};
void PrintTo(const DriveRow& row, std::ostream* out) { *out << row.name; }

class Drives : public WineFixture, public ::testing::WithParamInterface<DriveRow> {};

TEST_P(Drives, TheDiscGetsOneDriveAndNothingElseIsWritten) {
    const DriveRow& row = GetParam();
    for (const auto& [letter, target] : row.entries)
        fs::create_symlink(expand(target), drive(letter));
    const std::set<std::string> before = entriesBelow(m_winePrefix);

    const char letter = WinePrefix(m_winePrefix).driveLeadingTo(m_tree.root(), "start it");

    EXPECT_EQ(letter, row.letter);
    std::set<std::string> after = entriesBelow(m_winePrefix);
    const std::string made = std::string("dosdevices/") + row.letter + ":";
    if (!before.contains(made)) {
        EXPECT_EQ(fs::read_symlink(m_winePrefix / made), m_tree.root());
        after.erase(made);
    }
    EXPECT_EQ(after, before) << "something else changed in the prefix";
}

INSTANTIATE_TEST_SUITE_P(
    Prefixes, Drives,
    ::testing::Values(
        DriveRow{"NewPrefixGetsD", {}, 'd'},
        DriveRow{"WinesDefaultDrivesKept", {{"c:", "{wine}"}, {"z:", "/"}}, 'd'},
        DriveRow{"TakenAndDanglingLettersSkipped",
                 {{"d:", "{base}/elsewhere"}, {"e:", "{base}/gone"}, {"z:", "/"}}, 'f'},
        DriveRow{"DriveOfTheDiscReused", {{"d:", "{base}/elsewhere"}, {"g:", "{root}"}}, 'g'},
        DriveRow{"DriveThroughAnotherPathReused", {{"x:", "{base}/disc-link"}}, 'x'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WineFixture, NoFreeLetterIsAnError) {
    for (char letter = 'd'; letter <= 'z'; ++letter)
        fs::create_symlink(m_elsewhere, drive((std::string(1, letter) + ":").c_str()));
    try {
        WinePrefix(m_winePrefix).driveLeadingTo(m_tree.root(), "start it");
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), ErrorNumber::PathFileAccessError) << error.message();
    }
}

// Every start under wine finds the drive it made the first time, and the
// first one made it a CD-ROM drive in wine's configuration, once for the run.
TEST_F(WineFixture, StartsShareTheDrive) {
    install("wine");
    PosixSystem system = this->system();
    ProgramLauncher launcher(system);

    launcher.LaunchInFolder(u"\\mpeg", u"\\mpeg\\setup.exe");
    launcher.LaunchInFolder(u"\\picture\\ads", u"\\picture\\ads\\show.exe");
    launcher.LaunchWithCurrentDirectory(u"\\jokes", u"progman.exe ", u"\\jokes.hlp");

    std::set<std::vector<std::string>> seen;
    const auto records = m_records.awaitAny(5, std::chrono::seconds(2));
    for (const auto& record : records) seen.insert(record.argv);
    EXPECT_EQ(records.size(), 4u);
    const std::string wine = expand("{bin}/wine");
    EXPECT_EQ(seen, (std::set<std::vector<std::string>>{{wine, "reg", "add", "HKLM\\Software\\Wine\\Drives",
                                                        "/v", "d:", "/d", "cdrom", "/f"},
                                                       {wine, "D:\\MPEG\\SETUP.EXE"},
                                                       {wine, "D:\\PICTURE\\ADS\\SHOW.EXE"},
                                                       {wine, "winhlp32.exe", "D:\\jokes\\JOKES.HLP"}}));
    EXPECT_EQ(entriesBelow(m_winePrefix), (std::set<std::string>{"dosdevices", "dosdevices/d:"}));
}

// A prefix that does not exist yet: wine's set-up makes it (here a script
// that only makes the drive table), the drive is made before the
// program's wine starts, and the menu made nothing else.
TEST_F(WineFixture, FirstStartOnANewPrefix) {
    fs::remove_all(m_winePrefix);
    const fs::path stub = install("wine-stub");
    std::ofstream(m_bin / "wine") << "#!/bin/bash\n"
                                  << "if [ \"$1\" = wineboot ]; then mkdir -p '" << m_winePrefix.string()
                                  << "/dosdevices'; exit 0; fi\n"
                                  << "exec -a \"$0\" '" << stub.string() << "' \"$@\"\n";
    fs::permissions(m_bin / "wine", fs::perms(0755));
    PosixSystem system = this->system();
    ProgramLauncher launcher(system);

    launcher.LaunchInFolder(u"\\mpeg", u"\\mpeg\\setup.exe");

    std::set<std::vector<std::string>> seen;
    for (const auto& record : m_records.awaitAny(2)) seen.insert(record.argv);
    const std::string wine = expand("{bin}/wine");
    EXPECT_EQ(seen, (std::set<std::vector<std::string>>{
                        {wine, "reg", "add", "HKLM\\Software\\Wine\\Drives", "/v", "d:", "/d", "cdrom", "/f"},
                        {wine, "D:\\MPEG\\SETUP.EXE"}}));
    EXPECT_EQ(entriesBelow(m_winePrefix), (std::set<std::string>{"dosdevices", "dosdevices/d:"}));
}

TEST_F(WineFixture, WithoutWineOneLineSaysWhichFolderOpened) {
    install("xdg-open");
    PosixSystem system = this->system();
    ProgramLauncher launcher(system);

    ::testing::internal::CaptureStderr();
    launcher.LaunchInFolder(u"\\mpeg", u"\\mpeg\\setup.exe");
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("opened the folder " + expand("{root}/MPEG") + " "), std::string::npos) << said;
    EXPECT_NE(said.find("with wine"), std::string::npos) << said;
    EXPECT_EQ(m_records.awaitAny(1).size(), 1u);
    EXPECT_TRUE(entriesBelow(m_winePrefix / "dosdevices").empty());
}

// The drive is marked a CD-ROM drive where wine's mount manager will read
// the mark: wine's running services read the drive configuration only at
// their start. The stubs record the order in which the chain ran them.
struct MarkRow {
    const char* name;
    bool wineRuns;      // a server runs for the prefix, as for another program
    bool savedAsCdrom;  // the prefix's saved configuration says so already
    std::vector<std::vector<std::string>> ran;  // in order; "{bin}" expanded
    bool saysNextStart;
};
void PrintTo(const MarkRow& row, std::ostream* out) { *out << row.name; }

class Marking : public WineFixture, public ::testing::WithParamInterface<MarkRow> {
protected:
    ~Marking() override {
        if (m_server > 0) {
            ::kill(m_server, SIGKILL);
            ::waitpid(m_server, nullptr, 0);
        }
    }

    // A process whose current directory is wine's server folder for the
    // prefix, as a running wine server's is.
    void runWineServer() {
        struct stat prefix {};
        ASSERT_EQ(::stat(m_winePrefix.c_str(), &prefix), 0);
        char name[64];
        std::snprintf(name, sizeof name, "server-%llx-%llx", static_cast<unsigned long long>(prefix.st_dev),
                      static_cast<unsigned long long>(prefix.st_ino));
        const fs::path folder = m_tree.base() / "wineserver-tmp" / name;
        fs::create_directories(folder);
        // The launcher must find the server in its folder from the first
        // look: the child's end of the pipe closes only when it has changed
        // folder and started sleeping (or failed), and the test waits for that.
        int started[2];
        ASSERT_EQ(::pipe2(started, O_CLOEXEC), 0);
        m_server = ::fork();
        if (m_server == 0) {
            if (::chdir(folder.c_str()) == 0) ::execlp("sleep", "sleep", "60", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(started[1]);
        char byte;
        while (::read(started[0], &byte, 1) < 0 && errno == EINTR) {
        }
        ::close(started[0]);
        ASSERT_GT(m_server, 0);
        ASSERT_EQ(fs::read_symlink("/proc/" + std::to_string(m_server) + "/cwd"), folder);
    }

    pid_t m_server = -1;
};

TEST_P(Marking, TheMarkIsWrittenWhereTheMountManagerReadsIt) {
    const MarkRow& row = GetParam();
    install("wine");
    install("wineserver");
    if (row.savedAsCdrom)
        std::ofstream(m_winePrefix / "system.reg") << "WINE REGISTRY Version 2\n\n"
                                                   << "[Software\\\\Wine\\\\Drives] 1700000000\n"
                                                   << "#time=1d9f0a3c2b1e4d0\n\"d:\"=\"cdrom\"\n\n";
    if (row.wineRuns) runWineServer();
    PosixSystem system = this->system(nullptr, "/dev/loop7");
    ProgramLauncher launcher(system);

    ::testing::internal::CaptureStderr();
    launcher.LaunchInFolder(u"\\mpeg", u"\\mpeg\\setup.exe");
    m_records.awaitAny(row.ran.size() - 1);
    launcher.LaunchInFolder(u"\\picture\\ads", u"\\picture\\ads\\show.exe");
    auto records = m_records.awaitAny(row.ran.size());
    const std::string said = ::testing::internal::GetCapturedStderr();

    std::sort(records.begin(), records.end(), [](auto& a, auto& b) { return a.startedNs < b.startedNs; });
    std::vector<std::vector<std::string>> ran;
    for (const auto& record : records) ran.push_back(record.argv);
    std::vector<std::vector<std::string>> expected;
    for (const auto& argv : row.ran) {
        expected.emplace_back();
        for (const std::string& word : argv) expected.back().push_back(expand(word));
    }
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(fs::read_symlink(drive("d::")), "/dev/loop7") << "the drive was not given the disc's device";
    const std::string line = "is a CD-ROM drive to its programs once that wine has ended";
    EXPECT_EQ(said.find(line) != std::string::npos, row.saysNextStart) << said;
    EXPECT_EQ(said.find(line), said.rfind(line)) << "said more than once: " << said;
}

const std::vector<std::string> kMark{"{bin}/wine", "reg", "add", "HKLM\\Software\\Wine\\Drives",
                                     "/v", "d:", "/d", "cdrom", "/f"};
const std::vector<std::string> kSetup{"{bin}/wine", "D:\\MPEG\\SETUP.EXE"};
const std::vector<std::string> kShow{"{bin}/wine", "D:\\PICTURE\\ADS\\SHOW.EXE"};

INSTANTIATE_TEST_SUITE_P(
    WineStandings, Marking,
    ::testing::Values(
        MarkRow{"WineNotRunningMarksInAWineThatEndsFirst", false, false,
                {{"{bin}/wineserver", "-p0"}, kMark, {"{bin}/wineserver", "-w"}, kSetup, kShow}, false},
        MarkRow{"RunningWineIsNotEndedAndTheUserIsTold", true, false, {kMark, kSetup, kShow}, true},
        MarkRow{"SavedMarkIsNotWrittenAgain", false, true, {kSetup, kShow}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A start on the drive that the menu's warm-up is still marking a CD-ROM
// drive waits until the warm-up has marked it (the warm-up's pipe has
// reached its end), and marks nothing itself.
TEST_F(WineFixture, AStartWaitsForTheWarmUpThatMarksItsDrive) {
    install("wine");
    install("wineserver");
    int marking[2];
    ASSERT_EQ(::pipe2(marking, O_CLOEXEC), 0);
    WineWarmUp warmUp;
    warmUp.marks = 'd';
    warmUp.marked = marking[0];
    std::promise<std::optional<WineWarmUp>> planned;
    planned.set_value(std::move(warmUp));
    PosixSystem system = this->system();
    wine().setWarmUp(planned.get_future().share());
    ProgramLauncher launcher(system);

    launcher.LaunchInFolder(u"\\mpeg", u"\\mpeg\\setup.exe");
    EXPECT_TRUE(m_records.awaitAny(1, std::chrono::milliseconds(300)).empty())
        << "the program started while the warm-up was marking its drive";
    ::close(marking[1]);
    const auto records = m_records.awaitAny(1);
    ::close(marking[0]);

    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.front().argv, (std::vector<std::string>{expand("{bin}/wine"), "D:\\MPEG\\SETUP.EXE"}));
}

// The drive's device entry leads to the disc's device; only a symbolic link
// is ever replaced.
struct DeviceRow {
    const char* name;
    const char* before;  // "link:<target>", "file", or nullptr for no entry
    bool changed;
    const char* leadsTo;  // nullptr: still the file
};
void PrintTo(const DeviceRow& row, std::ostream* out) { *out << row.name; }

class DeviceEntry : public WineFixture, public ::testing::WithParamInterface<DeviceRow> {};

TEST_P(DeviceEntry, LeadsToTheDiscsDevice) {
    const DeviceRow& row = GetParam();
    const std::string before = row.before ? row.before : "";
    if (before.starts_with("link:")) fs::create_symlink(before.substr(5), drive("e::"));
    if (before == "file") std::ofstream(drive("e::")) << "the user's";

    EXPECT_EQ(WinePrefix(m_winePrefix).linkDevice('e', "/dev/sr0"), row.changed);

    if (row.leadsTo) {
        EXPECT_EQ(fs::read_symlink(drive("e::")), row.leadsTo);
    } else {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(drive("e::"))));
    }
    EXPECT_EQ(entriesBelow(m_winePrefix / "dosdevices"), (std::set<std::string>{"e::"}))
        << "something else was left in the drive table";
}

INSTANTIATE_TEST_SUITE_P(Entries, DeviceEntry,
                         ::testing::Values(DeviceRow{"NoneYet", nullptr, true, "/dev/sr0"},
                                           DeviceRow{"ToAnotherDevice", "link:/dev/loop2", true, "/dev/sr0"},
                                           DeviceRow{"ToTheDevice", "link:/dev/sr0", false, "/dev/sr0"},
                                           DeviceRow{"NotALink", "file", false, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace discmenu
