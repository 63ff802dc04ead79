#pragma once
// The command line of discmenu-help, read once into plain values. No Qt.
//
//   discmenu-help [--text | --html DIR] FILE [TOPIC]
//   discmenu-help --help | --version
#include <optional>
#include <string>
#include <vector>

namespace help::program {

struct CommandLine {
    enum class Mode { Window, Text, Html, Help, Version } mode = Mode::Window;
    std::string file;
    std::optional<std::string> topic;  // a context string, a title or a number
    std::string htmlFolder;
    std::string error;                 // what is wrong with the command line; "" when it is right
};

CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// What --help prints.
std::string usage();

}  // namespace help::program
