#include <cstdio>
#include <optional>
#include <stdexcept>

#include "tests/support/ProcFacts.h"
#include "bench/probe/Running.h"

namespace discmenu::bench {

namespace {

using namespace std::chrono_literals;

// The longest a start and its clip may take beyond the clip's length.
constexpr auto kOpeningPatience = 60s;
// Windows are looked at when the server reports a change among the
// top-level windows (a window manager's frame mapped is the last step of a
// window appearing); between changes, this often, for a player's exit and
// as a safety net for a change that needs no new event to show.
constexpr auto kQuietLook = 2ms;
constexpr auto kFullLookEvery = 25;  // quiet looks

}  // namespace

void probeOpening(const Program& program, const Opening& opening) {
    XDesktop desktop;
    desktop.watchTopLevelWindows();
    const auto clip = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, std::milli>(opening.clipMs));
    const Clock::time_point execed = Clock::now();
    const auto process = start(program);
    std::optional<Clock::time_point> window, gone, end;
    std::optional<long> pss, privateKiB;
    const Clock::time_point deadline = execed + clip + kOpeningPatience;
    int quietLooks = 0;
    bool changed = true;
    while (!end && Clock::now() < deadline) {
        const Clock::time_point look = Clock::now();
        const bool fullLook = changed || ++quietLooks % kFullLookEvery == 0;
        if (fullLook) {
            const bool shown = desktop.managedWindowOfSize(opening.width, opening.height).has_value();
            if (!window && shown) window = look;
            if (window && !gone && !shown) gone = look;
        }
        if (window && !pss && look >= *window + clip / 2) {
            // Midway through the clip: every library and buffer it needs is in.
            const pid_t pid = process->pid();
            pss = proc::mappedKiB(pid, "Pss");
            const auto clean = proc::mappedKiB(pid, "Private_Clean");
            const auto dirty = proc::mappedKiB(pid, "Private_Dirty");
            if (clean && dirty) privateKiB = *clean + *dirty;
        }
        if (opening.menu) {
            if (fullLook) {
                for (const ClientWindow& seen : desktop.windowsOf(process->pid()))
                    if (seen.mapped && seen.width == kMainWidth && seen.height == kMainHeight) end = look;
            }
        } else if (!process->running()) {
            end = look;
        }
        if (!end) changed = desktop.waitForTopLevelChange(kQuietLook);
    }
    process->kill();
    if (!window || !end) throw std::runtime_error("no video window, or no end, within the limit");
    std::printf("window %.2f\nend_after_clip %.2f\n", millisecondsBetween(execed, *window),
                millisecondsBetween(execed, *end) - opening.clipMs);
    if (opening.menu && gone) std::printf("closed_to_form1 %.2f\n", millisecondsBetween(*gone, *end));
    if (pss) std::printf("pss_kib %ld\n", *pss);
    if (privateKiB) std::printf("private_kib %ld\n", *privateKiB);
    std::fflush(stdout);
}

}  // namespace discmenu::bench
