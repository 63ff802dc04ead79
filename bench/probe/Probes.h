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
    std::vector<std::string> arguments;           // after argv[0]
    std::vector<std::string> environment;         // "NAME=value" on top of this process's
    std::filesystem::path scratch;                // output folders go here
};

// From the release of the button on an audio menu entry to the exec of the
// program it starts (which must be bench-exec-stamp), `runs` times.
void probeClickToStart(const Program& menu, const std::filesystem::path& stamps, int runs);

// One start of a program that plays a video, the menu or a player: from its
// exec to its video window (managed, viewable, of the video's size) and to
// its end, which for the menu is Form1 mapped and for a player its exit.
// Prints "window" and "end_after_clip" (less the clip's length), for the
// menu "closed_to_form1" (from the look that found the video window gone),
// and "pss_kib" and "private_kib" read midway through the clip.
struct Opening {
    int width = 0;   // of the video, pixels
    int height = 0;
    double clipMs = 0;
    bool menu = false;
};
void probeOpening(const Program& program, const Opening& opening);

// The peak resident size once the program's first window is mapped and,
// for the menu, once its three category windows have been opened too.
void probePeakMemory(const Program& program, bool openCategories);

}  // namespace discmenu::bench
