#pragma once
// What the program launcher needs of the operating system: the current
// directory of the current drive, and starting a command line as a new
// program. Every failure throws RuntimeError (see base/RuntimeError.h) before
// the call returns; nothing is retried.

#include <string>
#include <string_view>

namespace discmenu {

class System {
public:
    virtual ~System() = default;

    // Makes a root-relative folder ("\picture\ads") the current directory.
    // The drive never changes.
    virtual void setCurrentDirectory(std::u16string_view rootRelativeFolder) = 0;

    // The full current directory of the current drive, as the system reports it.
    virtual std::u16string currentDirectory() = 0;

    // Starts a command line as a new program in the current directory,
    // without waiting for it, its window at its normal size and with the
    // focus (the one way the menu starts programs). Nothing of the started
    // program comes back: the menu never tracks it.
    virtual void startProgram(std::u16string_view commandLine) = 0;
};

}  // namespace discmenu
