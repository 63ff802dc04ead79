/*
 * Carries out a command line in two stages: ProgramLookup turns it into a plan, and start() runs
 * the plan according to its kind. A folder goes to FolderOpening, a plain invocation is spawned
 * detached, and a StrategyStart passes through the strategy's underWay, startsSlowly, ready and
 * started, in that order around the spawn. Failures of the spawn are thrown to the caller, while a
 * failure seen later by a watcher can only be printed. The process's working directory is an input
 * to each plan, so setCurrentDirectory affects the starts that follow it.
 */
#include "platform/posix/start/PosixSystem.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "base/Text.h"
#include "platform/posix/start/CommandLine.h"
#include "platform/posix/start/ProgramEnvironment.h"
#include "platform/posix/process/Spawn.h"
#include "platform/posix/start/StartWatch.h"
#include "platform/posix/start/SystemError.h"

namespace discmenu {

// Members are initialised in the order the class declares them, and this relies on it: m_lookup
// borrows a raw pointer from m_strategy, and m_folders reads m_facts and m_environment. Declaring
// any of these later than its user would hand over an unbuilt member.
PosixSystem::PosixSystem(DiscDrive drive, MachineFacts facts, std::unique_ptr<StartupNotifier> notifier,
                         std::vector<std::string> environment, std::shared_ptr<StartStrategy> strategy)
    : m_drive(drive),
      m_facts(std::move(facts)),
      m_strategy(std::move(strategy)),
      m_lookup(std::move(drive), m_strategy.get()),
      m_notifier(std::move(notifier)),
      m_environment(std::move(environment)),
      m_folders(std::make_shared<FolderOpening>(m_facts.program("gdbus"), environmentForProgram(m_environment))) {}

// chdir acts on the whole process, so a relative path used on any thread is affected too.
void PosixSystem::setCurrentDirectory(std::u16string_view rootRelativeFolder) {
    const std::string folder = m_drive.resolve(rootRelativeFolder).string();
    if (::chdir(folder.c_str()) != 0)
        throw systemError(SystemOperation::ChangeDirectory,
                          "change directory to " + toUtf8(rootRelativeFolder), folder, errno);
}

namespace {

using CString = std::unique_ptr<char, decltype(&std::free)>;

// getcwd's bytes; null (errno set) when the directory is gone.
CString workingDirectory() { return CString(::getcwd(nullptr, 0), &std::free); }

}  // namespace

std::u16string PosixSystem::currentDirectory() {
    const CString directory = workingDirectory();
    if (!directory)
        throw systemError(SystemOperation::ReadDirectory, "read the current directory", "", errno);
    return fromUtf8(directory.get());
}

void PosixSystem::startProgram(std::u16string_view commandLine) { (void)start(commandLine); }

pid_t PosixSystem::start(std::u16string_view commandLine) {
    // Where the working directory is gone, planning goes on with an empty string instead of
    // throwing as currentDirectory() does, since a command line need not depend on that directory.
    const StartPlan plan = m_lookup.planFor(commandLine, [] {
        const CString directory = workingDirectory();
        return directory ? std::string(directory.get()) : std::string();
    }(), m_facts);
    const std::string operation = startOperation(commandLine);
    const auto* strategyStart = std::get_if<StrategyStart>(&plan);
    // A click while the same program's start is under way (wine's start
    // takes seconds) would start a second copy of it.
    if (strategyStart)
        if (const auto pid = m_strategy->underWay(strategyStart->invocation)) return *pid;
    // A slow start (a new wine prefix's set-up): the desktop shows that it
    // is on its way.
    const bool slow = strategyStart && m_strategy->startsSlowly(strategyStart->invocation);
    // Every start's window takes the focus.
    const std::string startupId = m_notifier ? m_notifier->nextStartupId() : std::string();
    if (const auto* instead = std::get_if<FolderInstead>(&plan)) {
        // open() returns an error only when an opener was there and failed to start, so
        // instead->opener holds a value in the throw.
        if (const int error = m_folders->open(*instead, withStartupId(environmentForProgram(m_environment), startupId)))
            throw systemError(SystemOperation::StartProgram, operation, instead->opener->executable, error);
        return -1;
    }
    if (const auto* invocation = std::get_if<Invocation>(&plan)) {
        const SpawnResult result =
            startDetached(*invocation, withStartupId(environmentForProgram(m_environment), startupId));
        if (result.error != 0)
            throw systemError(SystemOperation::StartProgram, operation, invocation->executable, result.error);
        return result.pid;
    }
    // Relies on the two branches above having returned for the other kinds of plan; a new kind
    // needs its own branch before this, or strategyStart is null here.
    const Invocation& planned = strategyStart->invocation;
    // The program's own name, as the desktop shows it: "SETUP.EXE".
    const std::string programName =
        std::filesystem::path(planned.arguments.size() > 1 ? planned.arguments[1] : planned.executable)
            .filename()
            .string();
    const bool watched = strategyStart->ifItFails.has_value();
    std::vector<std::string> environment = environmentForProgram(m_environment, ProgramRunner::Wine);
    // The strategy readies the start with an environment that does not yet hold the startup id;
    // the id is added afterwards, for the spawned process alone.
    const ReadiedStart readied = m_strategy->ready(planned, environment, operation, m_facts);
    environment = withStartupId(std::move(environment), startupId);
    // A start whose failure opens the folder is the menu's child, so that
    // its end can be waited for (StartWatch.h).
    const SpawnResult result =
        watched ? startAsChild(readied.invocation, environment) : startDetached(readied.invocation, environment);
    if (result.error != 0)
        throw systemError(SystemOperation::StartProgram, operation, readied.invocation.executable, result.error);
    m_strategy->started(planned, readied, result.pid);
    // The callback holds its own share of the FolderOpening and a copy of the folder plan, because
    // it may run after start() has returned and the plan is gone.
    if (watched)
        watchStart(result.pid, readied.starters, [folders = m_folders, instead = *strategyStart->ifItFails] {
            // Uses the environment given to FolderOpening at construction, so this opener gets no
            // startup id: the id of this start went to the program that failed.
            if (const int error = folders->open(instead))
                std::fprintf(stderr, "discmenu: cannot open the folder instead: %s: %s\n",
                             instead.opener->executable.c_str(), std::strerror(error));
        });
    // Reached only after a successful spawn, so a start that throws never leaves an announcement
    // on the desktop.
    if (slow && !startupId.empty()) m_notifier->announce(startupId, programName);
    return result.pid;
}

}  // namespace discmenu
