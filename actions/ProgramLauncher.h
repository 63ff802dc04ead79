#pragma once
// Makes a folder of the disc current and starts programs. It builds exactly
// the command line it is given (no quotes added), keeps no state, never waits
// for a started program and drops its task id. Failures come from System as
// RuntimeError and are not caught here.

#include <string_view>

#include "base/System.h"

namespace discmenu {

class ProgramLauncher {
public:
    explicit ProgramLauncher(System& system) : m_system(system) {}

    // Makes the folder current, then starts the program path alone.
    void LaunchInFolder(std::u16string_view folder, std::u16string_view programPath);

    // Starts a fixed command line; the current directory is not touched.
    void LaunchCommand(std::u16string_view commandLine);

    // Makes the folder current, reads the full current directory back and
    // starts prefix + directory + suffix, joined with nothing between them.
    void LaunchWithCurrentDirectory(std::u16string_view folder, std::u16string_view prefix,
                                    std::u16string_view suffix);

private:
    System& m_system;
};

}  // namespace discmenu
