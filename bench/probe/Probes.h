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

// From the release of the button on the audio category button of Form1 to
// the first sound of the category sound at the sound server (SoundMonitor.h),
// `clicks` times in one run of the menu, once its greeting has ended; after
// each click the audio menu is hidden again by one of its entries. Prints
// "greeting_heard_after_form1" (from the look that found Form1 mapped to
// the greeting's first sound), "click.N" for each click, "first_click", and
// the series "later_clicks" of clicks 2 and on.
void probeClickToSound(const Program& menu, int clicks);

// From the exec of a player to the first sound of its clip at the sound
// server; waits for the clip's end and the player's exit. Prints
// "first_sample".
void probeStartToSound(const Program& player);

// How late the recording of the sound server hears a sample that a stream
// already playing wrote, less what the server says lies between the write
// and its playing: the series "monitor_lag".
void probeMonitorLag(int runs);

// The peak resident size once the program's first window is mapped and,
// for the menu, once its three category windows have been opened too.
void probePeakMemory(const Program& program, bool openCategories);

}  // namespace discmenu::bench
