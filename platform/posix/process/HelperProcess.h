#pragma once
// Runs a helper program to its end and reads what it says: the program
// started as the menu's child (Spawn.h, never through a shell) with
// standard input from /dev/null, its standard output and error read apart,
// its exit status waited for, all within a time limit. A helper past its
// limit is killed with its process group (it leads a group of its own) and
// reaped. A helper that becomes a daemon (fuseiso) counts as ended once its
// first process has exited and the daemon has let go of the output pipes.
// A helper whose output is not read (a step of wine's, whose server may
// stay and hold the pipes) writes it to /dev/null and counts as ended when
// its first process has; past its limit only it is ended (SIGTERM), not
// what it started.
//
// It does not look the program up (SearchPath.h) or build its environment
// (start/ProgramEnvironment.h).

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace discmenu {

struct HelperCommand {
    std::string program;                    // a full path, not looked up; also argv[0]
    std::vector<std::string> arguments;     // argv[1] on
    std::vector<std::string> environment;   // "NAME=value": the whole environment, nothing inherited
    std::chrono::milliseconds limit{10000};  // 0: no limit
    bool readOutput = true;                  // else to /dev/null, unread
    int niceness = 0;                        // added to its niceness
};

struct HelperOutcome {
    std::optional<int> exitStatus;  // nothing when it did not start, ended by a signal or ran past its limit
    std::string output;             // its standard output
    std::string errors;             // its standard error
    bool timedOut = false;          // ran past its limit: killed with its process group, and reaped
    int startError = 0;             // errno of a start that failed; 0 when it started
};

HelperOutcome runHelper(const HelperCommand& command);

}  // namespace discmenu
