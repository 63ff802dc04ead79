// The real menu under real wine: the disc's Windows programs are a small
// Windows program built from our own source (windows/WindowsProbe.c), which
// records its current directory, its command line and whether the
// root-relative "\marlquist\borrin.avi" exists for it. The first test starts
// the menu on a wine prefix that does not exist yet, so wine's one-time
// set-up of the prefix happens once for the whole run; the second uses that
// prefix and the same disc. The 32-bit probe stands in for the disc's own
// programs of the mid-1990s: on a machine that cannot run them, its entry
// opens its folder and the menu says, once, what is missing.

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "tests/support/menu/MenuTest.h"
#include "tests/support/Process.h"
#include "actions/ProgramLauncher.h"
#include "platform/posix/start/PosixSystem.h"
#include "platform/posix/wine/WineInstallation.h"
#include "platform/posix/wine/WinePrefix.h"
#include "platform/posix/wine/WineStarter.h"

namespace discmenu::e2e {
namespace {

namespace fs = std::filesystem;

const fs::path kWinePrefix = E2E_WINE_PREFIX;
const fs::path kWineDisc = fs::path(E2E_WINE_DISC) / "HUMOUR DISC";

// wine's first-time set-up of a prefix took 8 to 25 s here, on a busy machine.
constexpr std::chrono::milliseconds kWinePatience = 240s;

using Record = std::map<std::string, std::string>;

// Waits until the prefix's wine has ended (wineserver -w), as when the user
// starts the menu another day.
void waitForWineToEnd() {
    const std::string command =
        "WINEPREFIX='" + kWinePrefix.string() + "' '" + std::string(E2E_WINESERVER) + "' -w";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The demo disc at `root`, a path with a blank, with the 64-bit probe in
// place of the sound-driver setup and `adsProbe` in place of the Ads viewer.
void layOutWineDisc(const fs::path& root = kWineDisc, const char* adsProbe = E2E_WINDOWS_PROBE) {
    fs::remove_all(root);
    fs::create_directories(root.parent_path());
    fs::copy(demoDiscs().disc, root, fs::copy_options::recursive);
    fs::copy_file(E2E_WINDOWS_PROBE, onDisc(root, "\\mpeg\\setup.exe"), fs::copy_options::overwrite_existing);
    fs::copy_file(adsProbe, onDisc(root, "\\picture\\ads\\show.exe"), fs::copy_options::overwrite_existing);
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
std::vector<char> drivesOfTheDisc(const fs::path& root = kWineDisc) {
    std::vector<char> letters;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        std::error_code error;
        if (fs::equivalent(kWinePrefix / "dosdevices" / (std::string(1, letter) + ":"), root, error))
            letters.push_back(static_cast<char>(letter - 'a' + 'A'));
    }
    return letters;
}

// The command lines of this user's processes whose environment names `prefix`
// as WINEPREFIX: wine shows a program's Windows command line there.
std::vector<std::pair<pid_t, std::string>> wineCommandLines(const fs::path& prefix) {
    std::vector<std::pair<pid_t, std::string>> lines;
    const std::string wanted = "WINEPREFIX=" + prefix.string();
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream environ(entry.path() / "environ", std::ios::binary);
        bool inPrefix = false;
        for (std::string item; std::getline(environ, item, '\0');) inPrefix = inPrefix || item == wanted;
        if (!inPrefix) continue;
        std::ifstream command(entry.path() / "cmdline", std::ios::binary);
        std::string line;
        for (std::string word; std::getline(command, word, '\0');) line += (line.empty() ? "" : " ") + word;
        // Wine writes a program's Windows command line over its argv, and pads
        // the rest of that space with blanks.
        line.erase(line.find_last_not_of(' ') + 1);
        lines.emplace_back(std::stoi(name), line);
    }
    return lines;
}

// The name of the file that a process runs; empty once it has gone.
std::string executableOf(pid_t pid) {
    std::error_code gone;
    return fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", gone).filename().string();
}

// The processes of the prefix's wine, and the menu's helpers for it: all but
// the menu itself, whose environment the test gives the prefix.
std::vector<std::pair<pid_t, std::string>> wineProcesses() {
    std::vector<std::pair<pid_t, std::string>> processes;
    for (auto& process : wineCommandLines(kWinePrefix))
        if (executableOf(process.first) != "discmenu") processes.push_back(std::move(process));
    return processes;
}

// What runs of the prefix's wine, one process a line.
std::string wineStillRunning() {
    std::ostringstream listed;
    for (const auto& [pid, line] : wineProcesses()) listed << pid << " " << line << "\n";
    return listed.str();
}

// Waits until no wine runs for the prefix; else says what of it still runs
// after `what`. A process of wine's that is still starting when its server
// is ended can wait for it for ever, and stays here.
::testing::AssertionResult wineEndsAfter(const char* what) {
    if (pollUntil([&] { return wineProcesses().empty(); }, kWinePatience)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "wine outlived " << what << ":\n" << wineStillRunning();
}

::testing::AssertionResult wineEndsWithAMenuThatStartedNothing() {
    return wineEndsAfter("a menu that started no Windows program");
}

// Ends the prefix's wine, as when the user's session ends: a server that
// the menu's warm-up started stays for ten minutes otherwise. A process of
// wine's that was still starting when its server ended can wait for that
// server for ever; those left once the server has gone are killed, and
// named, so that one test's leftovers are not the next one's failure.
void endWine() {
    const std::string command =
        "WINEPREFIX='" + kWinePrefix.string() + "' '" + std::string(E2E_WINESERVER) + "' -k";
    std::system(command.c_str());  // fails where no wine runs: nothing to end
    waitForWineToEnd();
    for (const auto& [pid, line] : wineCommandLines(kWinePrefix)) {
        if (executableOf(pid).starts_with("wine")) {
            std::cout << "killed a process of wine's left without its server: " << pid << " " << line << "\n";
            ::kill(pid, SIGKILL);
        }
    }
}

// Ends the prefix's wine when a test ends, passed or not: a wine that runs a
// program the menu started stays, its server for ten minutes after the last
// program, and the next test's wait for wine to end would wait that long.
struct WineEndsWithTheTest {
    ~WineEndsWithTheTest() { endWine(); }
};

class Wine : public MenuTest {
protected:
    RunningMenu& launchOnWineDisc(const Drive& drive = {kWineDisc, demoDiscs().bin},
                                  Environment more = {}, const fs::path& executable = {}) {
        Environment environment{{"WINEPREFIX", kWinePrefix.string()},
                                {"WINEDEBUG", "-all"},
                                {"WINEDLLOVERRIDES", "mscoree,mshtml="},
                                {"DISCMENU_PROBE_RECORD", onDriveZ(record())}};
        for (auto& [name, value] : more) environment[name] = value;
        return launchMenu(drive, drive.root, std::move(environment), executable);
    }

    fs::path record() const { return scratch() / "record.txt"; }

    // How many times the probe ran with this test's record.
    int runsOfTheProbe() const {
        std::ifstream in(record().string() + ".runs");
        int runs = 0;
        for (std::string line; std::getline(in, line);) ++runs;
        return runs;
    }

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

// The first click on a new prefix: wine sets the prefix up, and the program
// runs on the disc's drive, a CD-ROM drive from the first day. A second
// click while that start is under way starts no second copy.
TEST_F(Wine, FirstClickOnANewPrefix) {
    endWine();
    std::error_code ignored;
    fs::remove_all(kWinePrefix, ignored);
    ASSERT_FALSE(fs::exists(kWinePrefix));
    ASSERT_NO_THROW(layOutWineDisc());
    launchOnWineDisc();
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1));

    ASSERT_TRUE(menu->clickControl(FormId::Form1, "Image6"));  // the sound-driver setup, \mpeg\setup.exe
    ASSERT_TRUE(menu->clickControl(FormId::Form1, "Image6"));
    // Wine's set-up of a new prefix takes seconds: the second click came
    // while the first start was under way unless the program ran already.
    const bool secondWhileUnderWay = !fs::exists(record());
    const auto record = awaitRecord("first click, new prefix");
    ASSERT_TRUE(record) << "the Windows program never ran; menu's stderr: "
                        << menu->process().standardError();

    const std::vector<char> drives = drivesOfTheDisc();
    ASSERT_EQ(drives.size(), 1u) << "the disc should have exactly one drive";
    const std::string drive = std::string(1, drives.front()) + ":";
    EXPECT_EQ(record->at("directory"), drive + "\\MPEG");
    EXPECT_EQ(record->at("command-line"), "\"" + drive + "\\MPEG\\SETUP.EXE\"");
    EXPECT_EQ(record->at("found"), "yes") << "the root-relative path does not resolve on the disc";
    EXPECT_EQ(record->at("pointer-bits"), "64");
    EXPECT_EQ(record->at("drive-type"), "5") << "the disc's drive should be a CD-ROM drive from the first day";
    EXPECT_TRUE(menu->process().running());
    EXPECT_TRUE(menu->form(FormId::Form1)->mapped);

    // Once the prefix's wine has ended, any second copy would have run.
    waitForWineToEnd();
    EXPECT_TRUE(wineEndsAfter("the set-up of a new prefix and the program it ran"));
    if (secondWhileUnderWay) {
        EXPECT_EQ(runsOfTheProbe(), 1) << "a click during the start started a second copy";
    } else {
        std::cout << "the program ran before the second click: nothing to learn about a second copy\n";
    }
}

TEST_F(Wine, PictureEntryFindsTheDiscsDriveAgain) {
    if (!fs::exists(kWineDisc)) {
        ASSERT_NO_THROW(layOutWineDisc());
    }
    const std::vector<char> before = drivesOfTheDisc();
    endWine();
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
    EXPECT_EQ(record->at("drive-type"), "5") << "the disc's drive should be a CD-ROM drive";
    EXPECT_TRUE(menu->becomesUnmapped(FormId::Form2));
    EXPECT_TRUE(menu->form(FormId::Form1)->mapped);
    EXPECT_TRUE(menu->process().running());
}

// On a set-up prefix with no wine running, the menu warms wine up while its
// opening plays (a server that stays, and wine's services), and ends that
// wine with the menu when it started no Windows program.
TEST_F(Wine, WarmsWineUpAndEndsItWithAMenuThatStartedNothing) {
    if (!fs::exists(kWineDisc)) {
        ASSERT_NO_THROW(layOutWineDisc());
    }
    endWine();
    ASSERT_TRUE(wineProcesses().empty()) << "wine runs for the prefix after its end:\n" << wineStillRunning();
    launchOnWineDisc();
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1));
    const auto running = [](std::string_view program) {
        for (const auto& [pid, line] : wineCommandLines(kWinePrefix))
            if (line.find(program) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(pollUntil([&] { return running("wineserver") && running("services.exe"); }, kWinePatience))
        << "wine was not warmed up; menu's stderr: " << menu->process().standardError();

    ASSERT_TRUE(menu->clickControl(FormId::Form1, "Image1"));  // the exit button
    EXPECT_TRUE(menu->endsWithStatus(0));
    EXPECT_TRUE(wineEndsWithAMenuThatStartedNothing());
}

// The menu ended as soon as its main window shows, on a drive new to the
// prefix: its warm-up may still be marking the drive, in a wine of its own,
// when the menu ends wine; the warm-up then starts no wine that stays.
TEST_F(Wine, AMenuEndedWhileItsWarmUpMarksANewDriveLeavesNoWine) {
    const fs::path root = fs::path(E2E_WINE_DISC) / "HUMOUR DISC ended";
    ASSERT_NO_THROW(layOutWineDisc(root));
    endWine();
    const WineEndsWithTheTest endsWine;
    launchOnWineDisc({root, demoDiscs().bin});
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1));
    ASSERT_TRUE(menu->clickControl(FormId::Form1, "Image1"));  // the exit button
    EXPECT_TRUE(menu->endsWithStatus(0));
    EXPECT_TRUE(wineEndsWithAMenuThatStartedNothing());
}

// The wine prefix's saved configuration has no mark for a drive new to it:
// the warm-up marks the disc's drive a CD-ROM drive in a wine that ends
// before the one that stays starts, so the first click meets a CD-ROM drive.
TEST_F(Wine, WarmUpMakesANewDriveACdRomDrive) {
    const fs::path root = fs::path(E2E_WINE_DISC) / "HUMOUR DISC warm";
    ASSERT_NO_THROW(layOutWineDisc(root));
    ASSERT_TRUE(drivesOfTheDisc(root).empty());
    endWine();
    const WineEndsWithTheTest endsWine;
    launchOnWineDisc({root, demoDiscs().bin});
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1));
    // The mark is saved when the first wine ends; the services of the wine
    // that stays run after that.
    EXPECT_TRUE(pollUntil(
        [&] {
            const std::vector<char> drives = drivesOfTheDisc(root);
            if (drives.size() != 1 || !WinePrefix(kWinePrefix).driveIsCdrom(static_cast<char>(drives[0] - 'A' + 'a')))
                return false;
            for (const auto& [pid, line] : wineCommandLines(kWinePrefix))
                if (line.find("services.exe") != std::string::npos) return true;
            return false;
        },
        kWinePatience))
        << "the warm-up did not mark the drive and keep wine up; menu's stderr: "
        << menu->process().standardError();

    ASSERT_TRUE(menu->openCategory(FormId::Form2));
    ASSERT_TRUE(menu->clickControl(FormId::Form2, "Image2"));  // Ads: \picture\ads\show.exe
    const auto record = awaitRecord("picture entry, after the warm-up");
    ASSERT_TRUE(record) << "the Windows program never ran; menu's stderr: " << menu->process().standardError();
    const std::vector<char> drives = drivesOfTheDisc(root);
    ASSERT_EQ(drives.size(), 1u);
    EXPECT_EQ(record->at("directory"), std::string(1, drives.front()) + ":\\PICTURE\\ADS");
    EXPECT_EQ(record->at("drive-type"), "5") << "the warm-up did not make the drive a CD-ROM drive";
}

// Wine runs already for another program of the user's: the menu ends
// nothing of it, starts the program in it, and says once that the drive is
// a CD-ROM drive from that wine's next start.
TEST_F(Wine, RunningWineIsKeptAndTheMenuSaysWhenTheDriveBecomesACdRomDrive) {
    const fs::path root = fs::path(E2E_WINE_DISC) / "HUMOUR DISC running";
    ASSERT_NO_THROW(layOutWineDisc(root));
    endWine();
    const std::string serve = "WINEPREFIX='" + kWinePrefix.string() + "' '" + std::string(E2E_WINESERVER) + "' -p60";
    ASSERT_EQ(std::system(serve.c_str()), 0) << serve;
    const WineEndsWithTheTest endsWine;
    launchOnWineDisc({root, demoDiscs().bin});
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1));

    ASSERT_TRUE(menu->openCategory(FormId::Form2));
    ASSERT_TRUE(menu->clickControl(FormId::Form2, "Image2"));  // \picture\ads\show.exe
    const auto record = awaitRecord("wine running already");
    ASSERT_TRUE(record) << "the Windows program never ran; menu's stderr: " << menu->process().standardError();
    std::cout << "drive type in the wine that was running: " << record->at("drive-type") << "\n";
    ASSERT_TRUE(menu->clickControl(FormId::Form1, "Image6"));  // \mpeg\setup.exe
    ASSERT_TRUE(pollUntil([&] { return runsOfTheProbe() == 2; }, kWinePatience));

    const std::string said = menu->process().standardError();
    const std::string line = "is a CD-ROM drive to its programs once that wine has ended";
    EXPECT_NE(said.find(line), std::string::npos) << said;
    EXPECT_EQ(said.find(line), said.rfind(line)) << "said more than once: " << said;
    bool serverKept = false;
    for (const auto& [pid, command] : wineCommandLines(kWinePrefix))
        serverKept = serverKept || command.find("wineserver") != std::string::npos;
    EXPECT_TRUE(serverKept) << "the user's wine was ended";
}

// Where the disc is mounted from a device, the disc's drive leads there as
// well, and its programs read the disc's own volume label, as on Windows. A
// loop device attached read-only to an image made here stands for the disc
// in a drive; the start is the menu's own, on that device.
TEST_F(Wine, ProgramsReadTheDiscsLabelFromItsDevice) {
    const fs::path image = scratch() / "label.iso";
    const fs::path content = scratch() / "label";
    fs::create_directories(content);
    std::ofstream(content / "README.TXT") << "the disc\n";
    const std::string make = "xorriso -as mkisofs -quiet -V HUMOUR_DISC -o '" + image.string() + "' '" +
                             content.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    const fs::path attached = scratch() / "loop-device";
    const std::string attach = "losetup --find --show --read-only '" + image.string() + "' >'" +
                               attached.string() + "' 2>/dev/null";
    if (std::system(attach.c_str()) != 0)
        GTEST_SKIP() << "no loop device can be attached here (losetup needs root and /dev/loop-control): "
                        "the label of a disc read from a device cannot be shown";
    std::string device;
    std::getline(std::ifstream(attached), device);
    struct Detach {
        std::string device;
        ~Detach() { std::system(("losetup --detach '" + device + "'").c_str()); }
    } detach{device};

    const fs::path root = fs::path(E2E_WINE_DISC) / "HUMOUR DISC label";
    ASSERT_NO_THROW(layOutWineDisc(root));
    endWine();
    std::vector<std::string> environment = currentEnvironmentEntries();
    environment.insert(environment.end(), {"WINEPREFIX=" + kWinePrefix.string(), "WINEDEBUG=-all",
                                           "WINEDLLOVERRIDES=mscoree,mshtml=",
                                           "DISCMENU_PROBE_RECORD=" + onDriveZ(record())});
    PosixSystem system(DiscDrive(root), readMachineFactsWithWine(std::getenv("PATH")), nullptr, environment,
                       std::make_shared<WineStarter>(WinePrefix(kWinePrefix),
                                                     DiscForWine{root, fs::path(device)},
                                                     fs::path(DISCMENU_WINE_START_HELPER)));
    ProgramLauncher launcher(system);
    launcher.LaunchInFolder(u"\\picture\\ads", u"\\picture\\ads\\show.exe");

    std::optional<Record> found;
    ASSERT_TRUE(pollUntil([&] { return (found = readRecord(record())).has_value(); }, kWinePatience));
    EXPECT_EQ(found->at("drive-type"), "5");
    EXPECT_EQ(found->at("label"), "HUMOUR_DISC") << "the disc's device is " << device;
    endWine();
}

// The jokes button with no program named progman.exe installed, and a menu
// without its own help viewer beside it: wine's help viewer opens the help
// file, on the disc's drive.
TEST_F(Wine, JokesOpenInWinesHelpViewerOnTheDiscsDrive) {
    if (!fs::exists(kWineDisc)) {
        ASSERT_NO_THROW(layOutWineDisc());
    }
    const fs::path bin = scratch() / "bin";  // no progman.exe: a viewer stands in for it
    const fs::path alone = scratch() / "menu-alone" / "discmenu";
    fs::create_directories(bin);
    fs::create_directories(alone.parent_path());
    fs::copy_file(E2E_DISCMENU, alone);
    // Wine's steps after a click are taken by the helper beside the menu.
    const fs::path helper = DISCMENU_WINE_START_HELPER;
    fs::copy_file(helper, alone.parent_path() / helper.filename());
    launchOnWineDisc({kWineDisc, bin}, {}, alone);
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1));
    ASSERT_TRUE(menu->clickControl(FormId::Form1, "Image5"));

    std::string helpViewer;
    pid_t viewer = -1;
    pollUntil(
        [&] {
            for (const auto& [pid, line] : wineCommandLines(kWinePrefix)) {
                // wine's start.exe, which hands the file on, names the viewer
                // too; on a warm wine it is still there when the viewer runs.
                if (line.find("winhlp32.exe ") == std::string::npos || line.starts_with("start.exe")) continue;
                viewer = pid;
                helpViewer = line;
            }
            return !helpViewer.empty();
        },
        kWinePatience);
    // The viewer stays open otherwise, and with it the prefix's wine.
    struct EndViewer {
        pid_t& pid;
        ~EndViewer() {
            if (pid > 0) ::kill(pid, SIGTERM);
        }
    } endViewer{viewer};
    ASSERT_FALSE(helpViewer.empty()) << "wine's help viewer never ran; menu's stderr: "
                                     << menu->process().standardError();
    const std::vector<char> drives = drivesOfTheDisc();
    ASSERT_EQ(drives.size(), 1u);
    EXPECT_TRUE(helpViewer.ends_with(" " + std::string(1, drives.front()) + ":\\jokes\\JOKES.HLP"))
        << helpViewer;
    EXPECT_TRUE(menu->process().running());
    EXPECT_TRUE(menu->form(FormId::Form1)->mapped);
}

// Where the 32-bit probe meets a wine that cannot run it.
struct Installation {
    const char* name;
    // Debian's layout of wine (its own `wine` script, the real 64-bit
    // loader) with a 32-bit program in the place of the 32-bit loader, as
    // wine32:i386 puts it there: the script would pick that loader for every
    // program, and this kernel may refuse it. Else the machine's own wine.
    bool debianLayoutWith32BitLoader;
};
void PrintTo(const Installation& row, std::ostream* out) { *out << row.name; }

class ThirtyTwoBit : public Wine, public ::testing::WithParamInterface<Installation> {
protected:
    // The folder of system programs: the demo disc's, and the demo program
    // as the desktop's opener of folders.
    fs::path systemPrograms() {
        const fs::path bin = scratch() / "bin";
        fs::copy(demoDiscs().bin, bin, fs::copy_options::recursive);
        fs::copy_file(E2E_DEMO_PROGRAM, bin / "xdg-open");
        return bin;
    }

    // <scratch>/wine/{bin/wine, lib/wine/wine64, lib/wine/wine}.
    fs::path debianLayoutWith32BitLoader() {
        const fs::path tree = scratch() / "wine";
        const fs::path script = fs::canonical(E2E_WINE);
        const fs::path loaders = script.parent_path().parent_path() / "lib" / "wine";
        fs::create_directories(tree / "bin");
        fs::create_directories(tree / "lib" / "wine");
        std::ifstream in(script);
        std::stringstream text;
        text << in.rdbuf();
        std::string wrapper = text.str();
        for (std::size_t at = 0; (at = wrapper.find(loaders.string() + "/", at)) != std::string::npos;) {
            wrapper.replace(at, loaders.string().size(), (tree / "lib" / "wine").string());
            at += (tree / "lib" / "wine").string().size();
        }
        std::ofstream(tree / "bin" / "wine") << wrapper;
        fs::permissions(tree / "bin" / "wine", fs::perms(0755));
        fs::create_symlink(loaders / "wine64", tree / "lib" / "wine" / "wine64");
        const auto program = tiny32BitProgram();
        std::ofstream(tree / "lib" / "wine" / "wine", std::ios::binary)
            .write(reinterpret_cast<const char*>(program.data()), static_cast<std::streamsize>(program.size()));
        fs::permissions(tree / "lib" / "wine" / "wine", fs::perms(0755));
        return tree / "bin";
    }
};

// The 64-bit probe runs on the disc's drive; the 32-bit one has its folder
// opened, and the menu says once, not on every click, what is missing.
TEST_P(ThirtyTwoBit, ProgramOpensItsFolderAndTheMenuSaysWhatIsMissing) {
    const Installation& row = GetParam();
    // What the 32-bit probe meets here: the row's wine with or without its
    // 32-bit loader (wine32:i386), and this machine's kernel.
    const Kernel32Bit kernel = probeKernel32Bit();
    const bool loader32 =
        row.debianLayoutWith32BitLoader || !findWineInstallation(E2E_WINE, "", "").loader32.empty();
    if (loader32 && kernel != Kernel32Bit::Refuses)
        GTEST_SKIP() << "this machine's wine has its 32-bit loader and its kernel does not refuse "
                        "32-bit programs: the 32-bit probe would run here, and that run is not what "
                        "this test is about";
    const fs::path root = fs::path(E2E_WINE_DISC) / (std::string("HUMOUR DISC ") + row.name);
    ASSERT_NO_THROW(layOutWineDisc(root, E2E_WINDOWS_PROBE_32));
    const Drive drive{root, systemPrograms()};
    Environment path;
    if (row.debianLayoutWith32BitLoader)
        path.emplace("PATH", drive.bin.string() + ":" + debianLayoutWith32BitLoader().string() +
                                      ":/usr/local/bin:/usr/bin:/bin");
    launchOnWineDisc(drive, path);
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1));

    ASSERT_TRUE(menu->clickControl(FormId::Form1, "Image6"));  // \mpeg\setup.exe, the 64-bit probe
    const auto record = awaitRecord("64-bit program");
    ASSERT_TRUE(record) << "the 64-bit program never ran; menu's stderr: " << menu->process().standardError();
    EXPECT_EQ(record->at("pointer-bits"), "64");
    const std::vector<char> drives = drivesOfTheDisc(root);
    ASSERT_EQ(drives.size(), 1u);
    EXPECT_EQ(record->at("directory"), std::string(1, drives.front()) + ":\\MPEG");
    std::cout << "drive type of a drive new to the prefix: " << record->at("drive-type") << "\n";

    const fs::path folder = onDisc(root, "\\picture\\ads");
    for (std::size_t click = 1; click <= 2; ++click) {
        SCOPED_TRACE(::testing::Message() << "click " << click);
        ASSERT_TRUE(menu->clickControl(FormId::Form1, "Image3"));
        ASSERT_TRUE(menu->becomesMapped(FormId::Form2));
        ASSERT_TRUE(menu->clickControl(FormId::Form2, "Image2"));  // Ads, the 32-bit probe
        const auto opened = menu->log().waitForCount(click, kPatience);
        ASSERT_EQ(opened.size(), click);
        EXPECT_EQ(fs::path(opened.back().program), fs::canonical(drive.bin / "xdg-open"));
        EXPECT_EQ(opened.back().arguments(), std::vector<std::string>{folder.string()});
        EXPECT_TRUE(menu->becomesUnmapped(FormId::Form2));
    }
    const std::string said = menu->process().standardError();
    const std::string line = "opened the folder " + folder.string() + " ";
    EXPECT_NE(said.find(line), std::string::npos) << said;
    EXPECT_EQ(said.find(line), said.rfind(line)) << "said more than once: " << said;
    EXPECT_NE(said.find("a 32-bit Windows program"), std::string::npos) << said;
    // It names what this machine lacks, and nothing that it has.
    EXPECT_EQ(said.find("wine32:i386") != std::string::npos, !loader32) << said;
    EXPECT_EQ(said.find("refuses 32-bit programs") != std::string::npos, kernel == Kernel32Bit::Refuses)
        << said;
    std::cout << "what the menu said: " << said << "\n";
    if (kernel == Kernel32Bit::Refuses)
        std::cout << "the 32-bit probe's own run is not tested here: this machine's kernel refuses "
                     "32-bit programs\n";
    EXPECT_TRUE(menu->process().running());
    EXPECT_TRUE(menu->form(FormId::Form1)->mapped);
}

// Where the kernel runs 32-bit programs and wine has its 32-bit loader, the
// 32-bit probe runs as the disc's program did on Windows: on the disc's
// drive, in its folder. Elsewhere the test says why it did not run and
// counts as skipped, never as passed.
TEST_F(Wine, ThirtyTwoBitProgramRunsOnTheDiscsDrive) {
    if (probeKernel32Bit() != Kernel32Bit::Runs)
        GTEST_SKIP() << "this machine's kernel refuses 32-bit programs (ia32_emulation is off): "
                        "the 32-bit probe cannot run here";
    if (findWineInstallation(E2E_WINE, "", "").loader32.empty())
        GTEST_SKIP() << "wine's 32-bit loader is not installed (wine32:i386): the 32-bit probe "
                        "cannot run here";
    const fs::path root = fs::path(E2E_WINE_DISC) / "HUMOUR DISC 32";
    ASSERT_NO_THROW(layOutWineDisc(root, E2E_WINDOWS_PROBE_32));
    launchOnWineDisc({root, demoDiscs().bin});
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1));
    ASSERT_TRUE(menu->openCategory(FormId::Form2));
    ASSERT_TRUE(menu->clickControl(FormId::Form2, "Image2"));  // Ads: the 32-bit probe
    const auto record = awaitRecord("32-bit program");
    ASSERT_TRUE(record) << "the 32-bit program never ran; menu's stderr: " << menu->process().standardError();
    EXPECT_EQ(record->at("pointer-bits"), "32");
    const std::vector<char> drives = drivesOfTheDisc(root);
    ASSERT_EQ(drives.size(), 1u);
    EXPECT_EQ(record->at("directory"), std::string(1, drives.front()) + ":\\PICTURE\\ADS");
    EXPECT_EQ(record->at("found"), "yes");
}

INSTANTIATE_TEST_SUITE_P(Installations, ThirtyTwoBit,
                         ::testing::Values(Installation{"SystemWine", false},
                                           Installation{"DebianLayoutWith32BitLoader", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace discmenu::e2e
