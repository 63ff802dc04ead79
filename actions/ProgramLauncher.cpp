/*
 * Changes folder before starting a program, so that the program begins in that folder. If the
 * change throws, nothing is started.
 */
#include "actions/ProgramLauncher.h"

#include <string>

namespace discmenu {

void ProgramLauncher::LaunchInFolder(std::u16string_view folder, std::u16string_view programPath) {
    m_system.setCurrentDirectory(folder);
    (void)m_system.startProgram(programPath, ShowState::NormalWithFocus);
}

void ProgramLauncher::LaunchCommand(std::u16string_view commandLine) {
    (void)m_system.startProgram(commandLine, ShowState::NormalWithFocus);
}

void ProgramLauncher::LaunchWithCurrentDirectory(std::u16string_view folder,
                                                 std::u16string_view prefix,
                                                 std::u16string_view suffix) {
    m_system.setCurrentDirectory(folder);
    std::u16string commandLine(prefix);
    // Read after the change, so the full path goes in: prefix "a ", directory "D:\x" and suffix
    // "\b" give "a D:\x\b".
    commandLine += m_system.currentDirectory();
    commandLine += suffix;
    (void)m_system.startProgram(commandLine, ShowState::NormalWithFocus);
}

}  // namespace discmenu
