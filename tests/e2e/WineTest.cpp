// The real menu under real wine: the disc's Windows programs are a small
// Windows program built from our own source (windows/WindowsProbe.c), which
// records its current directory, its command line and whether the
// root-relative "\marlquist\borrin.avi" exists for it. The first test starts
// the menu on a wine prefix that does not exist yet, so wine's one-time
// set-up of the prefix happens once for the whole run; the second uses that
// prefix and the same disc.

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "MenuTest.h"

namespace discmenu::e2e {
namespace {

namespace fs = std::filesystem;

const fs::path kWinePrefix = E2E_WINE_PREFIX;
const fs::path kWineDisc = fs::path(E2E_WINE_DISC) / "HUMOUR DISC";

// wine's first-time set-up of a prefix took 8 to 25 s here, on a busy machine.
constexpr std::chrono::milliseconds kWinePatience = 240s;

using Record = std::map<std::string, std::string>;

// The demo disc, under a path with a blank, with the probe in place of
// every program that the test's clicks start.
void layOutWineDisc() {
    fs::remove_all(kWineDisc.parent_path());
    fs::create_directories(kWineDisc.parent_path());
    fs::copy(demoDiscs().disc, kWineDisc, fs::copy_options::recursive);
    for (const char* program : {"\\mpeg\\setup.exe", "\\picture\\ads\\show.exe"})
        fs::copy_file(E2E_WINDOWS_PROBE, onDisc(kWineDisc, program), fs::copy_options::overwrite_existing);
}

// The probe's record file as wine's Z: drive (the Linux root) shows it.
std::string onDriveZ(const fs::path& file) {
    std::string windows = "Z:" + file.string();
    for (char& c : windows)
        if (c == '/') c = '\\';
    return windows;
}

std::optional<Record> readRecord(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    Record record;
    for (std::string line; std::getline(in, line);) {
        const auto equals = line.find('=');
        if (equals != std::string::npos) record[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return record;
}

// The drive letters of the prefix that lead to the disc's root.
std::vector<char> drivesOfTheDisc() {
    std::vector<char> letters;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        std::error_code error;
        if (fs::equivalent(kWinePrefix / "dosdevices" / (std::string(1, letter) + ":"), kWineDisc, error))
            letters.push_back(static_cast<char>(letter - 'a' + 'A'));
    }
    return letters;
}

class Wine : public MenuTest {
protected:
    RunningMenu& launchOnWineDisc() {
        return launchMenu({kWineDisc, demoDiscs().bin}, kWineDisc,
                          {{"WINEPREFIX", kWinePrefix.string()},
                           {"WINEDEBUG", "-all"},
                           {"WINEDLLOVERRIDES", "mscoree,mshtml="},
                           {"DISCMENU_PROBE_RECORD", onDriveZ(record())}});
    }

    fs::path record() const { return scratch() / "record.txt"; }

    // Waits for the probe's record and says how long it took from the click.
    std::optional<Record> awaitRecord(const char* what) {
        const Clock::time_point clicked = menu->lastClickSent();
        std::optional<Record> found;
        pollUntil([&] { return (found = readRecord(record())).has_value(); }, kWinePatience);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - clicked);
        std::cout << what << ": the program ran " << took.count() << " ms after the click\n";
        RecordProperty("click_to_program_ms", static_cast<int>(took.count()));
        return found;
    }
};

TEST_F(Wine, FirstClickOnANewPrefix) {
    std::error_code ignored;
    fs::remove_all(kWinePrefix, ignored);
    ASSERT_FALSE(fs::exists(kWinePrefix));
    ASSERT_NO_THROW(layOutWineDisc());
    launchOnWineDisc();
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1));

    ASSERT_TRUE(menu->clickControl(FormId::Form1, "Image6"));  // the sound-driver setup, \mpeg\setup.exe
    const auto record = awaitRecord("first click, new prefix");
    ASSERT_TRUE(record) << "the Windows program never ran; menu's stderr: "
                        << menu->process().standardError();

    const std::vector<char> drives = drivesOfTheDisc();
    ASSERT_EQ(drives.size(), 1u) << "the disc should have exactly one drive";
    const std::string drive = std::string(1, drives.front()) + ":";
    EXPECT_EQ(record->at("directory"), drive + "\\MPEG");
    EXPECT_EQ(record->at("command-line"), "\"" + drive + "\\MPEG\\SETUP.EXE\"");
    EXPECT_EQ(record->at("found"), "yes") << "the root-relative path does not resolve on the disc";
    EXPECT_TRUE(menu->process().running());
    EXPECT_TRUE(menu->form(FormId::Form1)->mapped);
}

TEST_F(Wine, PictureEntryFindsTheDiscsDriveAgain) {
    if (!fs::exists(kWineDisc)) {
        ASSERT_NO_THROW(layOutWineDisc());
    }
    const std::vector<char> before = drivesOfTheDisc();
    launchOnWineDisc();
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1));
    ASSERT_TRUE(menu->openCategory(FormId::Form2));

    ASSERT_TRUE(menu->clickControl(FormId::Form2, "Image2"));  // Ads: \picture\ads\show.exe
    const auto record = awaitRecord("picture entry, prefix set up");
    ASSERT_TRUE(record) << "the Windows program never ran; menu's stderr: "
                        << menu->process().standardError();

    const std::vector<char> drives = drivesOfTheDisc();
    ASSERT_EQ(drives.size(), 1u) << "the disc should have exactly one drive";
    if (!before.empty()) {
        EXPECT_EQ(drives, before) << "the drive was not reused";
    }
    const std::string drive = std::string(1, drives.front()) + ":";
    EXPECT_EQ(record->at("directory"), drive + "\\PICTURE\\ADS");
    EXPECT_EQ(record->at("found"), "yes");
    EXPECT_TRUE(menu->becomesUnmapped(FormId::Form2));
    EXPECT_TRUE(menu->form(FormId::Form1)->mapped);
    EXPECT_TRUE(menu->process().running());
}

}  // namespace
}  // namespace discmenu::e2e
