/*
 * Gives the probes their shared steps: starting a program with its own environment and output
 * folder, waiting for its window, and printing a series of timings as a median with its extremes.
 * A window that does not come ends the probe with an exception carrying the program's error
 * output.
 */
#include "bench/probe/Running.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace discmenu::bench {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Long enough for a start under load; a benchmark never waits this long.
constexpr auto kWindowPatience = 60s;

}  // namespace

// Entries are laid over this process's environment, so a name given in both takes the program's
// value.
std::unique_ptr<e2e::Process> start(const Program& program) {
    e2e::Environment environment = e2e::currentEnvironment();
    for (const std::string& entry : program.environment) {
        // Splits at the first equals sign only, so "A=b=c" sets A to "b=c".
        const auto equals = entry.find('=');
        environment[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    // Counts over the whole process, so two starts with the same scratch folder get run-1 and
    // run-2 and do not share output files.
    static int started = 0;
    const fs::path folder = program.scratch / ("run-" + std::to_string(++started));
    std::vector<std::string> argv{program.file.string()};
    argv.insert(argv.end(), program.arguments.begin(), program.arguments.end());
    return std::make_unique<e2e::Process>(e2e::ProcessOptions{.argv = argv,
                                                           .workingDirectory = program.directory,
                                                           .environment = environment,
                                                           .outputFolder = folder});
}

XDesktop::Seen mappedWindow(XDesktop& desktop, const e2e::Process& process, int width, int height) {
    if (auto seen = desktop.waitForWindow(process.pid(), width, height, true, kWindowPatience)) return *seen;
    throw std::runtime_error("no window of " + std::to_string(width) + " x " + std::to_string(height) +
                             " pixels came up; stderr: " + process.standardError());
}

// Takes its own copy to sort, so the caller's order stays as it was. An empty series prints
// nothing.
void printSeries(const std::string& name, std::vector<double> milliseconds) {
    if (milliseconds.empty()) return;
    std::sort(milliseconds.begin(), milliseconds.end());
    const std::size_t n = milliseconds.size();
    // An even count averages the two middle values: 1, 2, 3 and 10 give 2.5.
    const double median = n % 2 ? milliseconds[n / 2] : (milliseconds[n / 2 - 1] + milliseconds[n / 2]) / 2;
    std::printf("%s %.2f\n%s.min %.2f\n%s.max %.2f\n%s.runs %zu\n", name.c_str(), median, name.c_str(),
                milliseconds.front(), name.c_str(), milliseconds.back(), name.c_str(), n);
    std::fflush(stdout);
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace discmenu::bench
