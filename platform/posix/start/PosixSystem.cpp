#include "platform/posix/start/PosixSystem.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Text.h"
#include "platform/posix/start/CommandLine.h"
#include "platform/posix/start/DesktopNotification.h"
#include "platform/posix/start/ProgramEnvironment.h"
#include "platform/posix/start/Spawn.h"
#include "platform/posix/start/SystemError.h"

namespace discmenu {

PosixSystem::PosixSystem(DiscDrive drive, std::string_view searchPath,
                         std::unique_ptr<StartupNotifier> notifier, std::vector<std::string> environment,
                         std::shared_ptr<StartStrategy> strategy)
    : m_drive(drive),
      m_strategy(std::move(strategy)),
      m_lookup(std::move(drive), searchPath, m_strategy.get()),
      m_notifier(std::move(notifier)),
      m_environment(std::move(environment)) {}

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

TaskId PosixSystem::startProgram(std::u16string_view commandLine, ShowState showState) {
    const Invocation invocation = m_lookup.invocationFor(commandLine, [] {
        const CString directory = workingDirectory();
        return directory ? std::string(directory.get()) : std::string();
    }());
    StartStrategy* const strategy = invocation.strategy;
    // A click while the same program's start is under way (wine's start
    // takes seconds) would start a second copy of it.
    if (strategy)
        if (const auto pid = strategy->underWay(invocation)) return *pid;
    // A slow start (a new wine prefix's set-up): the desktop shows that it
    // is on its way.
    const bool slow = strategy && strategy->startsSlowly(invocation);
    // The program's own name, as the desktop shows it: "SETUP.EXE".
    const std::string programName =
        std::filesystem::path(invocation.arguments.size() > 1 ? invocation.arguments[1] : invocation.executable)
            .filename()
            .string();
    const bool wantsFocus = showState == ShowState::NormalWithFocus && m_notifier;
    const std::string startupId =
        m_notifier && (wantsFocus || slow) ? m_notifier->nextStartupId() : std::string();
    std::vector<std::string> environment = environmentForProgram(m_environment, startupId);
    pid_t pid = -1;
    if (strategy) {
        pid = strategy->start(invocation, std::move(environment), startOperation(commandLine));
    } else {
        const SpawnResult result = startDetached(invocation, environment);
        if (result.error != 0)
            throw systemError(SystemOperation::StartProgram, startOperation(commandLine),
                              invocation.executable, result.error);
        pid = result.pid;
    }
    if (slow && !startupId.empty()) m_notifier->announce(startupId, programName);
    say(invocation);
    return pid;
}

void PosixSystem::say(const Invocation& invocation) {
    if (invocation.notice.empty()) return;
    if (invocation.cannotRun.empty()) {
        std::fprintf(stderr, "%s\n", invocation.notice.c_str());
        return;
    }
    if (!m_saidCannotRun.insert(invocation.cannotRun).second) return;
    std::fprintf(stderr, "%s\n", invocation.notice.c_str());
    if (const auto gdbus = m_lookup.onSearchPath("gdbus"))
        startDetached(missingPartNotification(*gdbus, invocation.notice),
                      environmentForProgram(m_environment, ""));
}

}  // namespace discmenu
