#pragma once
// A program of a benchmark, started as a test starts it (e2e::Process: no
// shell, its output to files) in the current desktop, and the figures of a
// series of runs.

#include <memory>
#include <string>
#include <vector>

#include "bench/probe/Probes.h"
#include "tests/support/Process.h"
#include "bench/probe/XDesktop.h"

namespace discmenu::bench {

// Starts the program now; its standard output and error go to a fresh
// folder under the scratch folder of this run of the benchmarks.
std::unique_ptr<e2e::Process> start(const Program& program);

// Between runs, and after the last window before a reading: the previous
// program's sound stream and windows are gone, allocations on the way to
// idle are done.
inline constexpr auto kSettle = std::chrono::milliseconds(500);

// Form1's client size.
inline constexpr int kMainWidth = 96;
inline constexpr int kMainHeight = 246;

// Waits for the program's window of that size to be mapped, or throws
// std::runtime_error naming it after a generous limit.
XDesktop::Seen mappedWindow(XDesktop& desktop, const e2e::Process& process, int width, int height);

// "name median", then "name.min" and "name.max", in milliseconds.
void printSeries(const std::string& name, std::vector<double> milliseconds);

double millisecondsBetween(Clock::time_point from, Clock::time_point to);

}  // namespace discmenu::bench
