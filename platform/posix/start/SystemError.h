#pragma once
// Turns a failed system call into the menu's RuntimeError: the error number
// comes from a fixed table per kind of operation, the reason is the
// system's own wording of errno.

#include <string>

#include "base/RuntimeError.h"

namespace discmenu {

enum class SystemOperation {
    ChangeDirectory,  // chdir
    ReadDirectory,    // getcwd
    StartProgram,     // opening, checking and executing a program file
};

// operation: what was being done, in plain words. path: the real path
// involved. error: the errno value of the failure.
RuntimeError systemError(SystemOperation kind, std::string operation, std::string path, int error);

}  // namespace discmenu
