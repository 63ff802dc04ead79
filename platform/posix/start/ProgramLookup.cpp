/*
 * Turns a command line into a plan by splitting it, translating its words to real paths and
 * letting programFile settle which file is meant. The strategy is then offered that file; if it
 * declines, the file becomes a run of the try-in-turn helper or a direct invocation. A ProgramFile
 * carries the choice between these steps: its ownProgram and inTurn members decide which way
 * planFor goes. Failures are thrown as RuntimeError before anything is started.
 */
#include "platform/posix/start/ProgramLookup.h"

#include <cerrno>

#include "base/RuntimeError.h"
#include "base/Text.h"
#include "platform/posix/drive/FolderLookup.h"
#include "platform/posix/drive/PathTranslation.h"
#include "platform/posix/start/CommandLine.h"
#include "platform/posix/start/DesktopStandIns.h"
#include "platform/posix/start/SystemError.h"
#include "platform/posix/start/TryInTurn.h"

namespace discmenu {

namespace {

// A word that does not lead to the drive comes back unchanged as UTF-8, which is how a bare
// program name or an ordinary option gets through.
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

}  // namespace

// The strategy is borrowed, not owned: it must outlive this object.
ProgramLookup::ProgramLookup(DiscDrive drive, const StartStrategy* strategy)
    : m_drive(std::move(drive)), m_strategy(strategy) {}

StartPlan ProgramLookup::planFor(std::u16string_view commandLine, std::string_view currentDirectory,
                                 const MachineFacts& facts) const {
    const CommandLine line = splitCommandLine(commandLine);
    const std::string operation = startOperation(commandLine);
    if (line.program.empty())
        throw RuntimeError(ErrorNumber::FileNotFound, operation, "", "the command line names no program");

    std::vector<std::string> arguments;
    if (line.argument) arguments.push_back(translated(m_drive, *line.argument, currentDirectory));
    ProgramFile found = programFile(translated(m_drive, line.program, currentDirectory), operation, facts);

    // For an own program, found.file is already the strategy's runner and not a program to be
    // judged, so the strategy is not offered it.
    if (!found.ownProgram && m_strategy) {
        if (auto plan = m_strategy->planFor(found.file, pathOnDrive(m_drive, line.program).has_value(),
                                            arguments, operation, facts))
            return std::move(*plan);
    }
    // Without the helper the code falls through to a direct start. found.file and its leading
    // argument are those of the first installed command, so that one alone is tried.
    if (!found.inTurn.empty()) {
        if (const auto helper = facts.helper(kTryInTurnHelperName)) {
            TryInTurnCommand turns{.hint = found.toInstall, .file = arguments.empty() ? "" : arguments.front()};
            for (auto& [file, leading] : found.inTurn) turns.programs.push_back({file, leading});
            Invocation invocation;
            invocation.executable = *helper;
            invocation.arguments = turns.arguments(*helper);
            return invocation;
        }
    }
    // Both inserts go to the front, so they run in reverse of the final order: {arg} becomes
    // {leading, arg}, then {file, leading, arg}. found.file is copied here and must not be moved
    // from until after this.
    if (!found.leadingArgument.empty()) arguments.insert(arguments.begin(), found.leadingArgument);
    arguments.insert(arguments.begin(), found.file);
    Invocation invocation;
    invocation.executable = std::move(found.file);
    invocation.arguments = std::move(arguments);
    // ifItFails is left unset, so PosixSystem readies this start through the strategy but does not
    // watch it.
    if (found.ownProgram) return StrategyStart{.invocation = std::move(invocation)};
    return invocation;
}

// The file that `program` names: a path as it is, a name on the search path,
// or the first installed command of its stand-in. A stand-in command that
// is the way of starting's own program is run by that way's runner; where
// it has none here, the next command is taken.
ProgramLookup::ProgramFile ProgramLookup::programFile(const std::string& program, const std::string& operation,
                                                      const MachineFacts& facts) const {
    // A path is not checked for existence here; an absent file comes to light in the strategy or
    // in the start itself.
    if (program.find('/') != std::string::npos) return ProgramFile{program, {}, false};
    if (auto found = facts.program(program)) return ProgramFile{*found, {}, false};
    const DesktopStandIn* standIn = standInFor(program);
    if (!standIn)
        throw RuntimeError(ErrorNumber::FileNotFound, operation, program, "not found on PATH");
    std::optional<ProgramFile> first;
    for (const StandInCommand& command : standIn->commands) {
        auto found = command.besideTheMenu ? facts.ownProgram(command.program) : std::nullopt;
        if (!found) found = facts.program(command.program);
        if (!found) continue;
        if (standIn->triedInTurn && !command.ownProgram) {
            if (!first) first = ProgramFile{.file = *found, .leadingArgument = std::string(command.leadingArgument),
                                            .toInstall = std::string(standIn->toInstall)};
            // The first command is listed in inTurn as well as in file, so the helper receives the
            // complete list.
            first->inTurn.emplace_back(*found, std::string(command.leadingArgument));
            continue;
        }
        ProgramFile file{.file = *found, .leadingArgument = std::string(command.leadingArgument)};
        if (command.ownProgram) {
            const auto runner = m_strategy ? m_strategy->runnerOfOwnPrograms(facts) : std::nullopt;
            if (!runner) continue;
            // The runner takes the place of the file that was found; the program itself is then
            // named to the runner by the leading argument.
            file.file = *runner;
            file.ownProgram = true;
        }
        return file;
    }
    if (first) return std::move(*first);
    throw RuntimeError(ErrorNumber::FileNotFound, operation, program, noStandInReason(*standIn));
}

}  // namespace discmenu
