#pragma once
// The demo discs of the whole-program tests, laid out once by
// make-discs.sh (the ctest fixture e2e.discs runs it before the tests; a
// test binary run on its own makes them on first use), and what the tests
// need to know about them: where a menu path lies on a disc, and how long a
// clip plays.

#include <chrono>
#include <filesystem>
#include <string_view>

namespace discmenu::e2e {

struct DemoDiscs {
    std::filesystem::path disc;            // the root holds autorun.inf
    std::filesystem::path discWithBlanks;  // the same disc, under ".../with blanks/HUMOUR DISC"
    std::filesystem::path bin;             // mplayer.exe and progman.exe
};

// Throws std::runtime_error when the discs cannot be made.
const DemoDiscs& demoDiscs();

// The file or folder that a root-relative menu path ("\marlquist\fenwo.WAV")
// names on the disc at `root`, matched ignoring letter case as the disc's
// names may differ in case. Throws std::runtime_error naming the path when
// the disc has no such entry.
std::filesystem::path onDisc(const std::filesystem::path& root, std::string_view menuPath);

// The length of a clip, as ffprobe reads it from the file.
std::chrono::steady_clock::duration clipLength(const std::filesystem::path& file);

}  // namespace discmenu::e2e
