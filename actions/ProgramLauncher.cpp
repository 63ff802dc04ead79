/*
 * Each launch is a short series of System calls, and a RuntimeError from one step skips the rest,
 * so a folder that cannot be entered starts nothing.
 */
#include "actions/ProgramLauncher.h"

#include <string>

namespace discmenu {

void ProgramLauncher::LaunchInFolder(std::u16string_view folder, std::u16string_view programPath) {
    m_system.setCurrentDirectory(folder);
    m_system.startProgram(programPath);
}

void ProgramLauncher::LaunchCommand(std::u16string_view commandLine) {
    m_system.startProgram(commandLine);
}

void ProgramLauncher::LaunchWithCurrentDirectory(std::u16string_view folder,
                                                 std::u16string_view prefix,
                                                 std::u16string_view suffix) {
    m_system.setCurrentDirectory(folder);
    std::u16string commandLine(prefix);
    // Read only after the change above, so it reports the new folder.
    commandLine += m_system.currentDirectory();
    commandLine += suffix;
    m_system.startProgram(commandLine);
}

}  // namespace discmenu
