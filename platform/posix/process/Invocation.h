#pragma once
// What a start runs (Spawn.h): the file handed to execve, its argv, what it
// gets of the menu's descriptors, and its priority. What the start is for (a folder opened
// instead, a program under wine) is the plan's (StartPlan.h), not this.

#include <string>
#include <vector>

namespace discmenu {

inline constexpr int kPassedDescriptor = 3;

struct Invocation {
    std::string executable;              // the file handed to execve
    std::vector<std::string> arguments;  // argv, argv[0] (the executable) first
    // Standard output and error go to /dev/null instead of the menu's.
    bool quiet = false;
    // Descriptors that become the program's standard output and error (the
    // write ends of a reader's pipes, HelperProcess.h); -1 for the menu's
    // own (or /dev/null, when quiet).
    int output = -1;
    int errors = -1;
    // Added to the program's niceness (0: the menu's priority).
    int niceness = 0;
    // A descriptor of the menu's that the program gets as its descriptor 3
    // (kPassedDescriptor), the one it inherits; -1 for none.
    int passedDescriptor = -1;
};

}  // namespace discmenu
