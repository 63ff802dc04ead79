#pragma once
// One line of the demo program's start log: what a started program can see
// of how it was started. The demo program writes it; tests of the whole menu
// read it back to check the argv, the folder and the descriptors that the
// menu handed to the programs it started.
//
// Line format (README.md beside this file): tab-separated fields
//   program  cwd  N  arg1 ... argN  session-id  fds
// ending in '\n'. program is the executable's own path (/proc/self/exe),
// cwd the current directory at start, N the argument count without argv[0],
// session-id getsid(0) in decimal, fds the open descriptors in ascending
// order joined by ',' (empty when none). In the text fields every byte below
// 0x20, 0x7F and '%' is written as '%' and two upper-case hex digits, so a
// field never holds a tab or a line break; everything else, backslashes and
// UTF-8 included, is written as it is.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace discmenu::demo {

struct StartRecord {
    std::string program;
    std::string currentDirectory;
    std::vector<std::string> arguments;  // without argv[0]
    long sessionId = 0;
    std::vector<int> openDescriptors;  // ascending

    bool operator==(const StartRecord&) const = default;
};

// The escaping of the text fields, and its inverse. unescapeField returns
// nothing for a '%' that is not followed by two hex digits.
std::string escapeField(std::string_view text);
std::optional<std::string> unescapeField(std::string_view field);

// The line for a record, '\n' included.
std::string formatStartRecord(const StartRecord& record);

// Reads one line (with or without its '\n'); nothing when it is malformed.
std::optional<StartRecord> parseStartRecord(std::string_view line);

}  // namespace discmenu::demo
