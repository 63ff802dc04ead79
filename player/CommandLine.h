#pragma once
// discmenu-player's command line: one clip, or --check CLIP (read the clip
// up to its first picture with no window and say whether it plays), or
// --help, or --version.

#include <string>
#include <vector>

namespace discmenu::player {

struct CommandLine {
    enum class Mode { Play, Check, Help, Version, Bad } mode = Mode::Bad;
    std::string clip;
    std::string problem;  // for Bad
};

CommandLine parseCommandLine(const std::vector<std::string>& arguments);
std::string usage();

}  // namespace discmenu::player
