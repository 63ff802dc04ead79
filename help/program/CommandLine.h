#pragma once
// The command line of discmenu-help, read once into plain values. No Qt.
//
//   discmenu-help [--text | --html DIR] FILE [TOPIC]
//   discmenu-help --help | --version
#include <array>
#include <optional>
#include <string>
#include <string_view>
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

// The environment variables the program reads itself (Qt reads its own):
// the list the manual page's ENVIRONMENT section is checked against.
// --html draws offscreen unless QT_QPA_PLATFORM names a platform.
inline constexpr std::string_view kPlatformVariable = "QT_QPA_PLATFORM";
inline constexpr std::array kReadVariables{kPlatformVariable};

// What --help prints.
std::string usage();

}  // namespace help::program
