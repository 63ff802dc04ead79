/*
 * Measures, run after run, the time from just before a program is started to the look that found
 * its main window mapped, and prints the times as one series.
 */
#include <thread>

#include "Running.h"

namespace discmenu::bench {

void probeStartUp(const Program& program, int runs) {
    XDesktop desktop;
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point execed = Clock::now();
        const auto process = start(program);
        const XDesktop::Seen seen = mappedWindow(desktop, *process, kMainWidth, kMainHeight);
        times.push_back(millisecondsBetween(execed, seen.at));
        process->kill();
        std::this_thread::sleep_for(kSettle);
    }
    printSeries("startup", times);
}

}  // namespace discmenu::bench
