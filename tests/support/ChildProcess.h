#pragma once
// Runs a program to its end for a test: argv as given (no shell), in a chosen
// folder, with some environment variables added, its output captured. A
// program still running at the time limit is killed, so no test can hang.
// It is the one runner of Process.h, started and waited for in one call;
// descriptors the test opened without close-on-exec are inherited, as with
// any fork and exec, and standard input is /dev/null.

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace discmenu::testing {

struct Command {
    std::vector<std::string> argv;  // argv[0] is looked up on PATH when it has no '/'
    std::filesystem::path workingDirectory = {};  // empty: the test's own
    std::vector<std::pair<std::string, std::string>> environment = {};  // set on top of the test's
    std::chrono::milliseconds timeLimit = std::chrono::seconds(20);
};

struct Outcome {
    int exitStatus = -1;  // 128 + signal number when killed by a signal
    bool timedOut = false;
    std::string out;
    std::string err;
    std::chrono::milliseconds elapsed{};
};

Outcome run(const Command& command);

// The test's own session id: a started program that did not make a session of
// its own reports this one.
long ownSessionId();

}  // namespace discmenu::testing
