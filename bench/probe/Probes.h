#pragma once
// The measurements of the benchmark script, each on real processes in the
// current desktop. Each prints its figures as "name value" lines, one a line,
// times in milliseconds and sizes in KiB, for run-benchmarks.sh to tabulate.

#include <filesystem>
#include <string>
#include <vector>

namespace discmenu::bench {

struct Program {
    std::filesystem::path file;
    std::filesystem::path directory;              // where it starts: the disc root for the menu
    std::vector<std::string> environment;         // "NAME=value" on top of this process's
    std::filesystem::path scratch;                // output folders go here
};

// From the exec of `program` to its window of Form1's size being mapped, in
// each of `runs` fresh starts.
void probeStartUp(const Program& program, int runs);

// From the release of the button on an audio menu entry to the exec of the
// program it starts (which must be bench-exec-stamp), `runs` times.
void probeClickToStart(const Program& menu, const std::filesystem::path& stamps, int runs);

// The peak resident size once the program's first window is mapped and,
// for the menu, once its three category windows have been opened too.
void probePeakMemory(const Program& program, bool openCategories);

}  // namespace discmenu::bench
