// Windows programs under wine: the disc as a drive of the wine prefix,
// found or made there and nowhere else, and the first start on a prefix
// that wine has not set up yet. Without wine: the folder is opened and
// stderr says why.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "LaunchFixture.h"
#include "actions/ProgramLauncher.h"
#include "app/RuntimeError.h"
#include "platform/posix/wine/WinePrefix.h"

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

}  // namespace
}  // namespace discmenu
