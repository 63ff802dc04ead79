/*
 * Turns the arguments into a mode and, for playing or checking, one clip path, in a single pass
 * from left to right. Help, version and an unknown option return at once, so the first of them
 * wins: "--help --x" is Help, "--x --help" is Bad. The caller must leave out the program's own
 * name, which would count as a clip.
 */
#include "player/CommandLine.h"

namespace discmenu::player {

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    bool check = false;
    bool optionsEnd = false;
    std::vector<std::string> clips;
    for (const std::string& argument : arguments) {
        // Only the first "--" is dropped; a later one is taken as a clip's name.
        if (!optionsEnd && argument == "--") {
            optionsEnd = true;
        } else if (!optionsEnd && (argument == "--help" || argument == "-h")) {
            return {CommandLine::Mode::Help, {}, {}};
        } else if (!optionsEnd && argument == "--version") {
            return {CommandLine::Mode::Version, {}, {}};
        } else if (!optionsEnd && argument == "--check") {
            check = true;
        } else if (!optionsEnd && argument.size() > 1 && argument[0] == '-') {
            return {CommandLine::Mode::Bad, {}, "unknown option " + argument};
        } else {
            // A lone "-" lands here too, as the option test wants more than one character.
            clips.push_back(argument);
        }
    }
    // Counted after the loop, so --check may stand before or after the clip.
    if (clips.size() != 1)
        return {CommandLine::Mode::Bad, {}, clips.empty() ? "no clip given" : "more than one clip given"};
    line.mode = check ? CommandLine::Mode::Check : CommandLine::Mode::Play;
    line.clip = clips.front();
    return line;
}

std::string usage() {
    return "Usage: discmenu-player [--check] CLIP\n"
           "Plays a video or sound clip (QuickTime, AVI, MPEG-1, WAVE) in a small window.\n"
           "Keys: Space play/pause, Left/Right seek, Home/End start/end, M mute, Escape close.\n"
           "  --check    read CLIP up to its first picture without a window; exit 0 if it plays\n"
           "  --help     show this text\n"
           "  --version  show the version\n"
           "Exit status: 0 played, 1 bad command line or no display, 2 the clip cannot be played.\n";
}

}  // namespace discmenu::player
