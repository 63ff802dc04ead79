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
#include "platform/posix/start/ProgramEnvironment.h"
#include "platform/posix/start/Spawn.h"
#include "platform/posix/start/SystemError.h"
#include "platform/posix/wine/MissingPartNotice.h"
#include "platform/posix/wine/WineStart.h"

namespace discmenu {

PosixSystem::PosixSystem(DiscDrive drive, std::string_view searchPath,
                         std::unique_ptr<StartupNotifier> notifier, WinePrefix winePrefix,
                         std::vector<std::string> environment)
    : m_drive(drive),
      m_lookup(std::move(drive), searchPath),
      m_notifier(std::move(notifier)),
      m_winePrefix(std::move(winePrefix)),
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
    Invocation invocation = m_lookup.invocationFor(commandLine, [] {
        const CString directory = workingDirectory();
        return directory ? std::string(directory.get()) : std::string();
    }());
    // The first start on a new prefix waits for wine's set-up (10 to 30 s):
    // the desktop shows that it is on its way.
    const bool newPrefix = invocation.underWine && !m_winePrefix.hasDriveTable();
    // The Windows program's own name, as the desktop shows it: "SETUP.EXE".
    const std::string programName =
        std::filesystem::path(invocation.arguments.size() > 1 ? invocation.arguments[1] : invocation.executable)
            .filename()
            .string();
    if (invocation.underWine)
        m_cdromDrive = prepareWineStart(invocation, m_winePrefix, m_drive.root(),
                                        environmentForProgram(m_environment, ""),
                                        startOperation(commandLine), m_cdromDrive != 0);
    const bool wantsFocus = showState == ShowState::NormalWithFocus && m_notifier;
    const std::string startupId =
        m_notifier && (wantsFocus || newPrefix) ? m_notifier->nextStartupId() : std::string();
    std::vector<std::string> environment = environmentForProgram(m_environment, startupId);
    if (invocation.underWine) addWineDefaults(environment);
    const SpawnResult result = startDetached(invocation, environment);
    if (result.error != 0)
        throw systemError(SystemOperation::StartProgram, startOperation(commandLine),
                          invocation.executable, result.error);
    m_startedUnderWine = m_startedUnderWine || invocation.underWine;
    if (newPrefix && !startupId.empty())
        m_notifier->announce(startupId, programName);
    say(invocation);
    return result.pid;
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
