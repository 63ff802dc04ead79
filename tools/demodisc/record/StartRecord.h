#pragma once
// What a started program can see of how it was started, and the one line of
// a start log that holds it. The demo program reads it of itself
// (ThisProcess.h) and appends the line (StartLog.h); the tests read it back
// to check what the menu handed to the programs it started: the argv, the
// folder, the session, the descriptors, standard input, the signals, the
// startup id and the environment.
//
// Line format (tools/demodisc/README.md): tab-separated "key=value" fields,
// written in this order, ending in '\n':
//   program cwd argv... pid ppid sid started_ns fds stdin sig_ignored
//   sig_blocked [startup_id] env...
// argv comes once for each of argv[0] to argv[argc - 1], env once for each
// watched variable that was set ("env=NAME=value"), startup_id only when
// the variable was set; every other key exactly once. In every value each
// byte below 0x20, 0x7F and '%' is written as '%' and two upper-case hex
// digits, so a field never holds a tab or a line break; everything else,
// '=', backslashes and UTF-8 included, is written as it is.

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace discmenu::demo {

// What standard input was at start.
enum class StandardInput { Closed, DevNull, Terminal, Pipe, File, Other };

struct StartRecord {
    std::string program;            // the executable's own path, /proc/self/exe
    std::string cwd;                // the current directory at start, /proc/self/cwd
    std::vector<std::string> argv;  // argv[0] included, as the starter gave it
    pid_t pid = 0;
    pid_t parent = 0;
    pid_t session = 0;
    long long startedNs = 0;        // the steady clock (CLOCK_MONOTONIC) at start, in ns
    std::vector<int> descriptors;   // open at start, ascending
    StandardInput standardInput = StandardInput::Closed;
    std::string ignoredSignals;     // hexadecimal masks, as /proc/self/status shows them
    std::string blockedSignals;
    std::optional<std::string> startupId;        // DESKTOP_STARTUP_ID, when set
    std::map<std::string, std::string> watched;  // the watched variables that were set

    // argv without argv[0]: what the program was asked to do.
    std::vector<std::string> arguments() const;

    bool operator==(const StartRecord&) const = default;
};

// The word the line uses for a kind of standard input ("null", "pipe").
std::string_view nameOf(StandardInput input);

// The escaping of the values, and its inverse. unescapeField returns
// nothing for a '%' that is not followed by two hex digits.
std::string escapeField(std::string_view text);
std::optional<std::string> unescapeField(std::string_view field);

// The line for a record, '\n' included.
std::string formatStartRecord(const StartRecord& record);

// Reads one line (with or without its '\n'); nothing when it is malformed:
// an unknown key, a key missing or given twice, a value that does not read.
std::optional<StartRecord> parseStartRecord(std::string_view line);

}  // namespace discmenu::demo
