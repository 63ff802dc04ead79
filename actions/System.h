#pragma once
// What the program launcher needs of the operating system: the current
// directory of the current drive, and starting a command line as a new
// program. Every failure throws RuntimeError (see app/RuntimeError.h) before
// the call returns; nothing is retried.

#include <string>
#include <string_view>

namespace discmenu {

// How the started program's window opens. The menu only ever uses 1.
enum class ShowState : int { NormalWithFocus = 1 };

// Identifies a started program. The menu drops it; nothing tracks children.
using TaskId = long;

class System {
public:
    virtual ~System() = default;

    // Makes a root-relative folder ("\picture\ads") the current directory.
    // The drive never changes.
    virtual void setCurrentDirectory(std::u16string_view rootRelativeFolder) = 0;

    // The full current directory of the current drive, as the system reports it.
    virtual std::u16string currentDirectory() = 0;

    // Starts a command line as a new program in the current directory,
    // without waiting for it.
    virtual TaskId startProgram(std::u16string_view commandLine, ShowState showState) = 0;
};

}  // namespace discmenu
