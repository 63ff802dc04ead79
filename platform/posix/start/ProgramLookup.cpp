#include "platform/posix/start/ProgramLookup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <variant>

#include "app/RuntimeError.h"
#include "app/Text.h"
#include "platform/posix/drive/FolderLookup.h"
#include "platform/posix/drive/PathTranslation.h"
#include "platform/posix/start/CommandLine.h"
#include "platform/posix/start/DesktopStandIns.h"
#include "platform/posix/start/OwnPrograms.h"
#include "platform/posix/start/SystemError.h"

namespace discmenu {

namespace {

// A word for which pathOnDrive has no path keeps its text and only changes to UTF-8, so a bare
// program name can still reach the search path.
std::string translated(const DiscDrive& drive, std::u16string_view word,
                       std::string_view currentDirectory) {
    if (auto path = pathOnDrive(drive, word, currentDirectory)) return path->string();
    return toUtf8(word);
}

const DesktopStandIn* standInFor(std::string_view name) {
    for (const DesktopStandIn& standIn : kDesktopStandIns)
        if (equalsIgnoringAsciiCase(standIn.windowsName, name)) return &standIn;
    return nullptr;
}

// For "mplayer.exe" this gives "no media player found: none of mplayer.exe, xdg-open, gio,
// gst-play-1.0 is on PATH".
std::string noStandInReason(const DesktopStandIn& standIn) {
    std::string reason = "no " + std::string(standIn.role) + " found: none of " +
                         std::string(standIn.windowsName);
    for (const StandInCommand& command : standIn.commands) reason += ", " + std::string(command.program);
    return reason + " is on PATH";
}

}  // namespace

ProgramLookup::ProgramLookup(DiscDrive drive, std::string_view searchPath)
    : m_drive(std::move(drive)) {
    std::size_t begin = 0;
    // An empty value makes one pass and keeps nothing. Entries that do not begin with a slash are
    // dropped, so that no program is picked up from whatever folder is current: ":/usr/bin:."
    // keeps "/usr/bin" alone.
    while (begin <= searchPath.size()) {
        std::size_t end = searchPath.find(':', begin);
        if (end == std::string_view::npos) end = searchPath.size();
        const std::string_view folder = searchPath.substr(begin, end - begin);
        if (folder.starts_with('/')) m_searchFolders.emplace_back(folder);
        begin = end + 1;
    }
}

std::optional<std::string> executableIn(const std::string& folder, std::string_view name) {
    std::string candidate = folder + "/" + std::string(name);
    struct stat status {};
    // stat follows symbolic links, so a link to a program counts. The test for a regular file is
    // needed because a folder can pass X_OK as well.
    if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0)
        return candidate;
    return std::nullopt;
}

std::optional<std::string> ProgramLookup::onSearchPath(std::string_view name) const {
    for (const std::string& folder : m_searchFolders)
        if (auto found = executableIn(folder, name)) return found;
    return std::nullopt;
}

// The installation is examined on the first call and kept for later ones. An empty string tells
// WineInstallation::find that the program is not on the search path.
const WineInstallation& ProgramLookup::wine() const {
    if (!m_wine)
        m_wine = WineInstallation::find(onSearchPath("wine").value_or(""),
                                        onSearchPath("wine64").value_or(""),
                                        onSearchPath("dosbox").value_or(""));
    return *m_wine;
}

Invocation ProgramLookup::invocationFor(std::u16string_view commandLine,
                                        std::string_view currentDirectory) const {
    const CommandLine line = splitCommandLine(commandLine);
    const std::string operation = startOperation(commandLine);
    // Empty text, text of blanks alone and text that starts with a NUL all end here.
    if (line.program.empty())
        throw RuntimeError(ErrorNumber::FileNotFound, operation, "", "the command line names no program");

    std::vector<std::string> arguments;
    if (line.argument) arguments.push_back(translated(m_drive, *line.argument, currentDirectory));
    ProgramFile found = programFile(translated(m_drive, line.program, currentDirectory), operation);

    if (!found.underWine) {
        if (const auto kind = windowsProgramKindOf(found.file, operation))
            return windowsProgram(found.file, *kind, pathOnDrive(m_drive, line.program).has_value(),
                                  std::move(arguments), operation);
    }
    // The list is built from back to front. For "gio" with the argument "/media/d/A.AVI" it grows
    // to "open", "/media/d/A.AVI" and then gets gio's full path in front. found.file is copied
    // into the list before it is moved from below.
    if (!found.leadingArgument.empty()) arguments.insert(arguments.begin(), found.leadingArgument);
    arguments.insert(arguments.begin(), found.file);
    Invocation invocation;
    invocation.executable = std::move(found.file);
    invocation.arguments = std::move(arguments);
    invocation.underWine = found.underWine;
    return invocation;
}

// Takes the first opener on the search path. For the folder "/media/d", gio gives its own path,
// "open", "/media/d". The notice stays empty for the caller to fill, and the result is empty when
// no opener is installed.
std::optional<Invocation> ProgramLookup::folderOpener(const std::string& folder) const {
    for (const StandInCommand& command : kFileOpenerCommands) {
        const auto opener = onSearchPath(command.program);
        if (!opener) continue;
        std::vector<std::string> arguments{*opener};
        if (!command.leadingArgument.empty()) arguments.emplace_back(command.leadingArgument);
        arguments.push_back(folder);
        Invocation invocation;
        invocation.executable = *opener;
        invocation.arguments = std::move(arguments);
        return invocation;
    }
    return std::nullopt;
}

// With a wine that can run the program's kind, `<loader> <program>
// [argument]`. Otherwise a program of the disc still shows what its entry is
// for: its folder opens, and the notice says what would run it.
Invocation ProgramLookup::windowsProgram(const std::string& program, WindowsProgramKind kind,
                                         bool onDisc, std::vector<std::string> arguments,
                                         const std::string& operation) const {
    const bool wineInstalled = onSearchPath("wine").has_value();
    std::string missing;
    if (wineInstalled) {
        const WineVerdict verdict = wine().verdictFor(kind);
        if (const auto* loader = std::get_if<WineLoader>(&verdict)) {
            // Both go in front of the menu's argument in one step: the loader as argv[0], then the
            // program it is to run.
            arguments.insert(arguments.begin(), {loader->executable, program});
            Invocation invocation;
            invocation.executable = loader->executable;
            invocation.arguments = std::move(arguments);
            invocation.underWine = true;
            return invocation;
        }
        // Relies on a verdict without a WineLoader holding a CannotRun; std::get throws for
        // anything else.
        missing = std::get<CannotRun>(verdict).missing;
    }
    // The opener gets the folder alone; the menu's argument is not passed on, as it was meant for
    // the program.
    if (onDisc) {
        const std::string folder = std::filesystem::path(program).parent_path().string();
        if (auto opener = folderOpener(folder)) {
            if (wineInstalled) {
                opener->notice = "discmenu: opened the folder " + folder + " instead of its program " +
                                 program + ", " + std::string(describe(kind)) +
                                 ", which wine cannot run here: " + missing;
                // PosixSystem::say drops repeats by this text. It is the bare reason, without the
                // program's name, so two programs that lack the same part lead to one message.
                opener->cannotRun = missing;
            } else {
                opener->notice = "discmenu: opened the folder " + folder + " instead of its program " +
                                 program + ", a Windows program: with wine installed, the disc's own "
                                 "program would run";
            }
            return std::move(*opener);
        }
    }
    // Reached when the program is not on the disc or no opener of folders is installed.
    if (wineInstalled)
        throw RuntimeError(ErrorNumber::InvalidFileFormat, operation, program,
                           std::string(describe(kind)) + ", which wine cannot run here: " + missing);
    throw RuntimeError(ErrorNumber::InvalidFileFormat, operation, program,
                       "a Windows program, and wine is not installed (not on PATH)");
}

// The file that `program` names: a path as it is, a name on the search path,
// or the first installed command of its stand-in. A stand-in under wine is
// started with the loader that runs wine's own programs here, the 64-bit
// one where there is one; where wine cannot run them, the next command is
// taken.
ProgramLookup::ProgramFile ProgramLookup::programFile(const std::string& program,
                                                      const std::string& operation) const {
    // A name with a slash is taken as a path without checking that the file exists.
    if (program.find('/') != std::string::npos) return ProgramFile{program, {}, false};
    if (auto found = onSearchPath(program)) return ProgramFile{*found, {}, false};
    const DesktopStandIn* standIn = standInFor(program);
    if (!standIn)
        throw RuntimeError(ErrorNumber::FileNotFound, operation, program, "not found on PATH");
    for (const StandInCommand& command : standIn->commands) {
        // The copy beside the menu's executable wins over one on the search path.
        auto found = command.besideTheMenu ? besideTheMenu(command.program) : std::nullopt;
        if (!found) found = onSearchPath(command.program);
        if (!found) continue;
        ProgramFile file{.file = *found, .leadingArgument = std::string(command.leadingArgument)};
        if (command.runsUnderWine) {
            WineVerdict verdict = wine().verdictFor(WindowsProgramKind::Pe32Plus);
            if (std::holds_alternative<CannotRun>(verdict))
                verdict = wine().verdictFor(WindowsProgramKind::Pe32);
            const auto* loader = std::get_if<WineLoader>(&verdict);
            // With no loader for either kind, the loop goes on to the next command instead of
            // failing the start.
            if (!loader) continue;
            // Replaces the path found above, which only showed that the command is installed. The
            // leading argument stays and becomes the loader's first argument.
            file.file = loader->executable;
            file.underWine = true;
        }
        return file;
    }
    throw RuntimeError(ErrorNumber::FileNotFound, operation, program, noStandInReason(*standIn));
}

}  // namespace discmenu
