#pragma once
// What a start runs: the file handed to execve, its argv, and what it gets
// of the menu's descriptors. What the start is for (a folder opened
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
    // A descriptor of the menu's that the program gets as its descriptor 3
    // (kPassedDescriptor), the one it inherits; -1 for none.
    int passedDescriptor = -1;
};

}  // namespace discmenu
