// What a click on a Windows program of the disc costs under real wine, on a
// wine prefix that does not exist yet, on one that wine has set up (with no
// wine running, with the menu's warm-up begun 3 s before the click, as
// when the user has spent 3 s in the menu, and with wine running; and on a
// drive new to the set-up prefix, which is marked a CD-ROM drive first): how
// long the menu's start (PosixSystem under ProgramLauncher, as the click
// runs it) holds the caller, and how long until the program runs. The
// program is the tests' Windows probe, which writes its record at once.
//
// Usage: discmenu-bench-wine PROBE.EXE [RUNS]      (RUNS: new prefixes, default 3)
// Needs wine on PATH. Works in a temporary folder, which it removes; sets
// WINEDEBUG=-all and WINEDLLOVERRIDES=mscoree,mshtml= as the tests do.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/Process.h"
#include "tests/support/ScratchFolder.h"
#include "actions/ProgramLauncher.h"
#include "platform/posix/start/PosixSystem.h"
#include "platform/posix/process/Spawn.h"
#include "platform/posix/wine/WineInstallation.h"
#include "platform/posix/wine/WineLife.h"
#include "platform/posix/wine/WineServer.h"
#include "platform/posix/wine/WineStarter.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

struct Figures {
    double startMs;    // the launch call, as the click runs it
    double programMs;  // from the click to the program's record
};

Figures clickOnce(const fs::path& disc, const fs::path& record) {
    fs::remove(record);
    const char* path = std::getenv("PATH");
    auto wine = std::make_shared<discmenu::WineStarter>(
        discmenu::WinePrefix::fromEnvironment(std::getenv("WINEPREFIX"), std::getenv("HOME")),
        discmenu::DiscForWine{disc, std::nullopt}, fs::path(DISCMENU_WINE_START_HELPER));
    discmenu::PosixSystem system(discmenu::DiscDrive(disc), discmenu::readMachineFactsWithWine(path ? path : ""),
                                 nullptr, discmenu::e2e::currentEnvironmentEntries(), wine);
    discmenu::ProgramLauncher launcher(system);
    const auto clicked = Clock::now();
    launcher.LaunchInFolder(u"\\mpeg", u"\\mpeg\\setup.exe");
    const auto returned = Clock::now();
    while (!fs::exists(record)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return {Milliseconds(returned - clicked).count(), Milliseconds(Clock::now() - clicked).count()};
}

// Waits until the prefix's wine has ended, so that the next run starts cold.
void stopWine() {
    const pid_t child = fork();
    if (child == 0) {
        execlp("wineserver", "wineserver", "-w", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

// The menu's warm-up of wine, begun `ahead` before the click; then the
// prefix's wine is ended, as by a menu that ends.
// Ends the prefix's wine (a warmed-up server stays ten minutes otherwise)
// and waits until it has ended.
void endWine() {
    const pid_t child = fork();
    if (child == 0) {
        execlp("wineserver", "wineserver", "-k", static_cast<char*>(nullptr));
        _exit(127);
    }
    waitpid(child, nullptr, 0);
    stopWine();
}

// As in the menu: wine's life object warms wine up at the start, and the
// click comes `ahead` later.
Figures clickAfterWarmUp(const fs::path& disc, const fs::path& record, std::chrono::milliseconds ahead) {
    const char* path = std::getenv("PATH");
    const auto prefix = discmenu::WinePrefix::fromEnvironment(std::getenv("WINEPREFIX"), std::getenv("HOME"));
    // The last of the prefix's wine may still be going away after its
    // server has said it ended; the menu starts with none.
    for (int wait = 0; wait < 200 && discmenu::wineRunsFor(prefix); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto environment = discmenu::e2e::currentEnvironmentEntries();
    const discmenu::MachineFacts facts = discmenu::readMachineFactsWithWine(path ? path : "");
    const discmenu::WineLife wine({.drive = discmenu::DiscDrive(disc), .facts = facts,
                                   .winePrefix = prefix.folder().string(), .environment = environment,
                                   .mountTable = "/proc/self/mountinfo", .programs = {u"\\mpeg\\setup.exe"},
                                   .helper = fs::path(DISCMENU_WINE_START_HELPER)});
    std::this_thread::sleep_for(ahead);
    fs::remove(record);
    discmenu::PosixSystem system(discmenu::DiscDrive(disc), facts, nullptr, environment, wine.starter());
    discmenu::ProgramLauncher launcher(system);
    const auto clicked = Clock::now();
    launcher.LaunchInFolder(u"\\mpeg", u"\\mpeg\\setup.exe");
    const auto returned = Clock::now();
    while (!fs::exists(record)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return {Milliseconds(returned - clicked).count(), Milliseconds(Clock::now() - clicked).count()};
}

// The program started by hand, as `<loader> SETUP.EXE` from its folder with
// the same environment, in the wine that runs.
Figures byHand(const fs::path& disc, const fs::path& record) {
    const char* path = std::getenv("PATH");
    const auto verdict = discmenu::verdictFor(discmenu::readMachineFactsWithWine(path ? path : "").wine,
                                              discmenu::WindowsProgramKind::Pe32Plus);
    const std::string loader = std::get<discmenu::WineLoader>(verdict).executable;
    fs::remove(record);
    const auto started = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir((disc / "MPEG").c_str()) == 0) execl(loader.c_str(), loader.c_str(), "SETUP.EXE", nullptr);
        _exit(127);
    }
    while (!fs::exists(record)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const double ms = Milliseconds(Clock::now() - started).count();
    waitpid(child, nullptr, 0);
    return {0, ms};
}

void print(const char* what, std::vector<Figures> runs) {
    std::sort(runs.begin(), runs.end(), [](auto& a, auto& b) { return a.startMs < b.startMs; });
    const double startMedian = runs[runs.size() / 2].startMs;
    std::sort(runs.begin(), runs.end(), [](auto& a, auto& b) { return a.programMs < b.programMs; });
    std::printf("%-38s %6zu %18.1f %22.0f %10.0f %10.0f\n", what, runs.size(), startMedian,
                runs[runs.size() / 2].programMs, runs.front().programMs, runs.back().programMs);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: discmenu-bench-wine PROBE.EXE [RUNS]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const discmenu::testing::ScratchFolder scratch("discmenu-bench-wine");
    const fs::path& work = scratch.path();
    const fs::path disc = work / "HUMOUR DISC";
    fs::create_directories(disc / "MPEG");
    fs::create_directories(disc / "MARLQUIST");
    std::ofstream(disc / "autorun.inf") << "[autorun]\n";
    std::ofstream(disc / "MARLQUIST" / "BORRIN.AVI") << "";
    fs::copy_file(argv[1], disc / "MPEG" / "SETUP.EXE");
    const fs::path record = work / "record.txt";
    std::string recordOnZ = "Z:" + record.string();
    std::replace(recordOnZ.begin(), recordOnZ.end(), '/', '\\');

    setenv("WINEDEBUG", "-all", 1);
    setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    setenv("DISCMENU_PROBE_RECORD", recordOnZ.c_str(), 1);
    setenv("WINEPREFIX", (work / "prefix").c_str(), 1);
    fs::current_path(disc);

    // A copy of the disc at a path of its own is a drive new to the prefix,
    // not yet a CD-ROM drive in its configuration.
    int copies = 0;
    const auto newDrive = [&] {
        const fs::path copy = work / ("HUMOUR DISC " + std::to_string(++copies));
        fs::copy(disc, copy, fs::copy_options::recursive);
        return copy;
    };
    std::vector<Figures> fresh, cold, warmedUp, warm, coldNewDrive, warmedUpNewDrive;
    for (int run = 0; run < runs; ++run) {
        fs::remove_all(work / "prefix");
        fresh.push_back(clickOnce(disc, record));
        stopWine();
    }
    for (int run = 0; run < runs; ++run) {
        cold.push_back(clickOnce(disc, record));
        stopWine();
    }
    // Each click after the warm-up, and the start by hand a second later in
    // the same wine, one after the other.
    std::vector<Figures> byHandAfter;
    for (int run = 0; run < runs; ++run) {
        warmedUp.push_back(clickAfterWarmUp(disc, record, std::chrono::seconds(3)));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        byHandAfter.push_back(byHand(disc, record));
        endWine();
    }
    for (int run = 0; run < runs; ++run) warm.push_back(clickOnce(disc, record));
    stopWine();
    for (int run = 0; run < runs; ++run) {
        coldNewDrive.push_back(clickOnce(newDrive(), record));
        stopWine();
    }
    for (int run = 0; run < runs; ++run) {
        warmedUpNewDrive.push_back(clickAfterWarmUp(newDrive(), record, std::chrono::seconds(3)));
        endWine();
    }

    std::printf("%-38s %6s %18s %22s %10s %10s\n", "wine prefix", "runs", "click holds, ms",
                "program runs after, ms", "min ms", "max ms");
    print("new (does not exist yet)", fresh);
    print("set up, no wine running", cold);
    print("set up, warm-up 3 s before", warmedUp);
    print("  then by hand, 1 s later", byHandAfter);
    print("set up, wine running", warm);
    print("set up, new drive, no wine running", coldNewDrive);
    print("set up, new drive, warm-up 3 s before", warmedUpNewDrive);
    fs::current_path("/");
    return 0;
}
