#pragma once
// What a start runs: the file handed to execve and its argv, decided by
// ProgramLookup before anything is forked.

#include <string>
#include <vector>

namespace discmenu {

class StartStrategy;

inline constexpr int kPassedDescriptor = 3;

struct Invocation {
    std::string executable;              // the file handed to execve
    std::vector<std::string> arguments;  // argv, argv[0] (the executable) first
    // The way of starting that made this invocation and starts it
    // (StartStrategy.h); null for a program that is simply executed.
    StartStrategy* strategy = nullptr;
    // One line for stderr once the program has started; empty for none.
    std::string notice;
    // Where a program cannot run on this machine and its folder is opened
    // instead: what is missing and how to get it. The notice is then to be
    // said once per run for each such reason, not on every click.
    std::string cannotRun;
    // Standard output and error go to /dev/null instead of the menu's.
    bool quiet = false;
    // A descriptor of the menu's that the program gets as its descriptor 3
    // (kPassedDescriptor), the one it inherits; -1 for none.
    int passedDescriptor = -1;
};

}  // namespace discmenu
