/*
 * Turns what the menu does to its controls and to the system into journal lines. Each action is
 * recorded before it can fail, so a failed attempt shows in the journal as well.
 */
#include "tests/fakes/Journal.h"

#include <algorithm>

#include "base/Text.h"

namespace discmenu::testing {

std::string RecordingControl::quoted(std::u16string_view text) {
    return std::string("\"").append(toUtf8(text)).append("\"");
}

MultimediaControlFactory recordingControls(Journal& journal) {
    // The factory holds a reference, so the journal must outlive it and the controls it makes.
    return [&journal](std::string_view form, std::string_view controlName) {
        return std::make_unique<RecordingControl>(
            journal, std::string(form) + "." + std::string(controlName));
    };
}

void RecordingSystem::setCurrentDirectory(std::u16string_view folder) {
    m_journal.add("chdir " + toUtf8(folder));
    if (std::find(missingFolders.begin(), missingFolders.end(), folder) != missingFolders.end()) {
        throw RuntimeError(ErrorNumber::PathNotFound, "change directory to " + toUtf8(folder),
                           toUtf8(driveRoot + std::u16string(folder)), "No such file or directory");
    }
    // Reached only when the folder is not missing: a failed change leaves the old directory in
    // place.
    current = folder;
}

std::u16string RecordingSystem::currentDirectory() {
    m_journal.add("getcwd");
    return driveRoot + current;
}

void RecordingSystem::startProgram(std::u16string_view commandLine) {
    m_journal.add("start " + toUtf8(commandLine) + " [in " + toUtf8(current) + "]");
    // The program is the text before the first space; without a space, find gives npos and substr
    // takes the whole line.
    const std::u16string program(commandLine.substr(0, commandLine.find(u' ')));
    if (std::find(missingPrograms.begin(), missingPrograms.end(), program) !=
        missingPrograms.end()) {
        throw RuntimeError(ErrorNumber::FileNotFound, "start " + toUtf8(commandLine),
                           toUtf8(program), "No such file or directory");
    }
}

}  // namespace discmenu::testing
