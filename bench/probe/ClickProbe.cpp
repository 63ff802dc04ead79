/*
 * Measures how long a click on an audio menu entry takes to start that entry's program. The menu
 * runs as a real process and is clicked through the X desktop. The started program reports its
 * exec by adding a stamp to a file, which is polled here. Each run opens the audio menu, clicks an
 * entry, waits for the stamp of that run and then for the menu to hide, so that the next run
 * begins from the main window alone.
 */
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "bench/probe/ControlPlace.h"
#include "tests/support/menu/MenuSurvey.h"
#include "bench/probe/Running.h"

namespace discmenu::bench {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Clicks before the measured ones: the first start of a program pays for
// loading it from disc, the first click for Qt's lazy set-up.
constexpr int kWarmUp = 3;
constexpr auto kClickPatience = 30s;

// The stamps written so far, nanoseconds of CLOCK_MONOTONIC.
std::vector<long long> stampsIn(const fs::path& file) {
    // A file that does not exist yet fails the first read and so counts as no stamps.
    std::vector<long long> stamps;
    std::ifstream in(file);
    for (long long stamp = 0; in >> stamp;) stamps.push_back(stamp);
    return stamps;
}

// Takes a count from 1: a count of 1 returns the first stamp, stamps[0]. The file must hold no
// stamps from before the probe, or the early runs would match those.
long long waitForStamp(const fs::path& file, std::size_t count) {
    const Clock::time_point deadline = Clock::now() + kClickPatience;
    while (Clock::now() < deadline) {
        if (const auto stamps = stampsIn(file); stamps.size() >= count) return stamps[count - 1];
        std::this_thread::sleep_for(200us);
    }
    throw std::runtime_error("no program started: no stamp " + std::to_string(count) + " in " + file.string());
}

}  // namespace

void probeClickToStart(const Program& menu, const fs::path& stamps, int runs) {
    const soak::MenuSurvey& survey = soak::menuSurvey();
    const ControlDescription& audioButton = *survey.categoryButton[formIndex(FormId::Form3)];
    const soak::Controls& entries = survey.hidingEntries[formIndex(FormId::Form3)];
    const WindowDescription& audioMenu = e2e::descriptionOf(FormId::Form3);
    const int audioWidth = toPixels(audioMenu.client.width);
    const int audioHeight = toPixels(audioMenu.client.height);

    XDesktop desktop;
    const auto process = start(menu);
    const ClientWindow main = mappedWindow(desktop, *process, kMainWidth, kMainHeight).window;
    std::vector<double> latencies;
    for (int run = 0; run < kWarmUp + runs; ++run) {
        const Place button = on(main, audioButton);
        desktop.click(button.x, button.y);
        const ClientWindow audio = mappedWindow(desktop, *process, audioWidth, audioHeight).window;
        // Runs take the entries in turn: with four entries, run 5 clicks entry 1.
        const Place entry = on(audio, *entries[static_cast<std::size_t>(run) % entries.size()]);
        const Clock::time_point released = desktop.click(entry.x, entry.y);
        const long long execed = waitForStamp(stamps, static_cast<std::size_t>(run) + 1);
        const long long releasedAt =
            std::chrono::duration_cast<std::chrono::nanoseconds>(released.time_since_epoch()).count();
        // Both times are nanoseconds of the monotonic clock, so they subtract directly: 3,500,000
        // ns becomes 3.5 ms. Warm-up runs still use up their stamps.
        if (run >= kWarmUp) latencies.push_back(static_cast<double>(execed - releasedAt) / 1e6);
        // Without this wait the next run could take the window still mapped from this one for a
        // newly opened menu.
        if (!desktop.waitForWindow(process->pid(), audioWidth, audioHeight, false, kClickPatience))
            throw std::runtime_error("the audio menu did not hide after its entry");
    }
    process->kill();
    printSeries("click_to_start", latencies);
}

}  // namespace discmenu::bench
