#pragma once
// Runs a helper program to its end and reads what it says: the program
// started directly (never through a shell) with standard input from
// /dev/null, its standard output and error read apart, its exit status
// waited for, all within a time limit. A helper past its limit is killed
// with its process group (it leads a group of its own) and reaped. A helper
// that becomes a daemon (fuseiso) counts as ended once its first process
// has exited and the daemon has let go of the output pipes.
//
// It does not look the program up (SearchPath.h) or build its environment
// (start/ProgramEnvironment.h); it runs nothing detached (start/Spawn.h).

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace discmenu {

struct HelperCommand {
    std::string program;                    // a full path, not looked up; also argv[0]
    std::vector<std::string> arguments;     // argv[1] on
    std::vector<std::string> environment;   // "NAME=value": the whole environment, nothing inherited
    std::chrono::milliseconds limit{10000};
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
