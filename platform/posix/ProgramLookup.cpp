#include "ProgramLookup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "CommandLine.h"
#include "DesktopStandIns.h"
#include "FolderLookup.h"
#include "PathTranslation.h"
#include "RuntimeError.h"
#include "SystemError.h"
#include "Text.h"

namespace discmenu {

namespace {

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

std::string noStandInReason(const DesktopStandIn& standIn) {
    std::string reason = "no " + std::string(standIn.role) + " found: none of " +
                         std::string(standIn.windowsName);
    for (const StandInCommand& command : standIn.commands) reason += ", " + std::string(command.program);
    return reason + " is on PATH";
}

enum class FileKind { Windows, Other };

// Reads the first two bytes. A file that cannot be read is left for the
// start to judge (a program may be executable without being readable).
FileKind kindOf(const std::string& file, const std::string& operation) {
    // O_NONBLOCK keeps a named pipe from blocking the open, O_NOCTTY keeps a terminal from
    // becoming the controlling one, and O_CLOEXEC keeps the descriptor out of programs started
    // meanwhile.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == EACCES) return FileKind::Other;
        throw systemError(SystemOperation::StartProgram, operation, file, errno);
    }
    char magic[2] = {};
    ssize_t count;
    do {
        count = ::read(fd, magic, sizeof magic);
    } while (count < 0 && errno == EINTR);
    // close() may overwrite errno, so the read's error is saved first.
    const int readError = errno;
    ::close(fd);
    if (count < 0) throw systemError(SystemOperation::StartProgram, operation, file, readError);
    // Files shorter than two bytes count as Other, and so do scripts and native programs. A
    // directory opens but cannot be read, so it has already thrown above.
    return count == 2 && magic[0] == 'M' && magic[1] == 'Z' ? FileKind::Windows : FileKind::Other;
}

}  // namespace

// Keeps the absolute folders of PATH in their order: "/usr/bin::bin:/bin" gives "/usr/bin" and
// "/bin". Empty and relative entries would mean a different folder after each change of directory.
ProgramLookup::ProgramLookup(DiscDrive drive, std::string_view searchPath)
    : m_drive(std::move(drive)) {
    std::size_t begin = 0;
    while (begin <= searchPath.size()) {
        std::size_t end = searchPath.find(':', begin);
        if (end == std::string_view::npos) end = searchPath.size();
        const std::string_view folder = searchPath.substr(begin, end - begin);
        if (folder.starts_with('/')) m_searchFolders.emplace_back(folder);
        begin = end + 1;
    }
}

// The first folder that has the name wins. The check for a regular file is needed because a
// directory can pass the execute test too. Since each folder starts with a slash, so does the
// result.
std::optional<std::string> ProgramLookup::onSearchPath(std::string_view name) const {
    for (const std::string& folder : m_searchFolders) {
        std::string candidate = folder + "/" + std::string(name);
        struct stat status {};
        if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

Invocation ProgramLookup::invocationFor(std::u16string_view commandLine,
                                        std::string_view currentDirectory) const {
    const CommandLine line = splitCommandLine(commandLine);
    const std::string operation = startOperation(commandLine);
    if (line.program.empty())
        throw RuntimeError(ErrorNumber::FileNotFound, operation, "", "the command line names no program");

    std::vector<std::string> arguments;
    if (line.argument) arguments.push_back(translated(m_drive, *line.argument, currentDirectory));
    bool underWine = false;
    const std::string program = programFile(translated(m_drive, line.program, currentDirectory),
                                            operation, arguments, underWine);

    // Whether the program is on the disc is asked of the word as written, since the resolved path
    // no longer tells how it was named.
    if (kindOf(program, operation) == FileKind::Windows)
        return windowsProgram(program, pathOnDrive(m_drive, line.program).has_value(),
                              std::move(arguments), operation);
    arguments.insert(arguments.begin(), program);
    return Invocation{.executable = program,
                      .arguments = std::move(arguments),
                      .underWine = underWine,
                      .notice = {}};
}

// With wine, `wine <program> [argument]`. Without it, a program of the disc
// still shows what its entry is for: its folder opens, and the notice says
// what wine would have done.
Invocation ProgramLookup::windowsProgram(const std::string& program, bool onDisc,
                                         std::vector<std::string> arguments,
                                         const std::string& operation) const {
    if (const auto wine = onSearchPath("wine")) {
        // An argument list of just A becomes wine, program, A, where the first entry is argv[0].
        arguments.insert(arguments.begin(), {*wine, program});
        return Invocation{
            .executable = *wine, .arguments = std::move(arguments), .underWine = true, .notice = {}};
    }
    // Only the folder is handed to the opener, so the program's own arguments are dropped. The
    // first opener found on PATH is taken; if there is none, the error below applies as it does
    // for programs outside the disc.
    if (onDisc) {
        const std::string folder = std::filesystem::path(program).parent_path().string();
        for (const StandInCommand& command : kFileOpenerCommands) {
            const auto opener = onSearchPath(command.program);
            if (!opener) continue;
            std::vector<std::string> openerArguments{*opener};
            if (!command.leadingArgument.empty()) openerArguments.emplace_back(command.leadingArgument);
            openerArguments.push_back(folder);
            return Invocation{
                .executable = *opener,
                .arguments = std::move(openerArguments),
                .underWine = false,
                .notice = "discmenu: opened the folder " + folder + " instead of its program " +
                          program + ", a Windows program: with wine installed, the disc's own "
                          "program would run"};
        }
    }
    throw RuntimeError(ErrorNumber::InvalidFileFormat, operation, program,
                       "a Windows program, and wine is not installed (not on PATH)");
}

// The file that `program` names; a stand-in's leading argument is put in
// front of `arguments`, and `underWine` tells whether the stand-in is wine.
std::string ProgramLookup::programFile(const std::string& program, const std::string& operation,
                                       std::vector<std::string>& arguments, bool& underWine) const {
    // A slash means that the word is already a path. PATH is not searched, and kindOf() reports
    // the file if it is missing.
    if (program.find('/') != std::string::npos) return program;
    if (auto found = onSearchPath(program)) return *found;
    const DesktopStandIn* standIn = standInFor(program);
    if (!standIn)
        throw RuntimeError(ErrorNumber::FileNotFound, operation, program, "not found on PATH");
    // The table's order is the order of preference. Both outputs are changed only for the command
    // that is found, so arguments are not touched by the ones passed over.
    for (const StandInCommand& command : standIn->commands) {
        if (auto found = onSearchPath(command.program)) {
            if (!command.leadingArgument.empty())
                arguments.insert(arguments.begin(), std::string(command.leadingArgument));
            underWine = command.runsUnderWine;
            return *found;
        }
    }
    throw RuntimeError(ErrorNumber::FileNotFound, operation, program, noStandInReason(*standIn));
}

}  // namespace discmenu
