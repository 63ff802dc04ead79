#include "platform/posix/start/PosixSystem.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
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
#include "platform/posix/wine/WineServer.h"
#include "platform/posix/wine/WineStart.h"

namespace discmenu {

PosixSystem::PosixSystem(DiscDrive drive, std::string_view searchPath,
                         std::unique_ptr<StartupNotifier> notifier, WinePrefix winePrefix,
                         std::vector<std::string> environment,
                         std::optional<std::filesystem::path> discDevice)
    : m_drive(drive),
      m_lookup(std::move(drive), searchPath),
      m_notifier(std::move(notifier)),
      m_winePrefix(std::move(winePrefix)),
      m_environment(std::move(environment)),
      m_discDevice(std::move(discDevice)) {}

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

namespace {

// What a start under wine starts: the program and its arguments, as real
// paths, before they become paths on the disc's drive.
std::string startKey(const Invocation& invocation) {
    std::string key;
    for (std::size_t i = 1; i < invocation.arguments.size(); ++i) key += invocation.arguments[i] + '\n';
    return key;
}

}  // namespace

TaskId PosixSystem::startProgram(std::u16string_view commandLine, ShowState showState) {
    Invocation invocation = m_lookup.invocationFor(commandLine, [] {
        const CString directory = workingDirectory();
        return directory ? std::string(directory.get()) : std::string();
    }());
    // A click while the same program's start is under way (wine's start
    // takes seconds) would start a second copy of it.
    const std::string key = invocation.underWine ? startKey(invocation) : std::string();
    if (invocation.underWine)
        if (const auto pid = m_startsUnderWay.underWay(key)) return *pid;
    // The first start on a new prefix waits for wine's set-up (10 to 30 s):
    // the desktop shows that it is on its way.
    const bool newPrefix = invocation.underWine && !m_winePrefix.hasDriveTable();
    // The Windows program's own name, as the desktop shows it: "SETUP.EXE".
    const std::string programName =
        std::filesystem::path(invocation.arguments.size() > 1 ? invocation.arguments[1] : invocation.executable)
            .filename()
            .string();
    const std::string loader = invocation.executable;
    if (invocation.underWine) {
        WineRun wine{.wineserver = wineserverFor(loader, m_lookup), .cdromKnown = m_cdromDrive != 0};
        if (m_warmUp.valid() && m_warmUp.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            if (const auto& warmUp = m_warmUp.get()) {
                wine.warmUpPid = warmUp->pid;
                wine.warmUpMarks = warmUp->marks;
            }
        const WineDrive drive = prepareWineStart(invocation, m_winePrefix, DiscForWine{m_drive.root(), m_discDevice},
                                                 wine, environmentForProgram(m_environment, ""),
                                                 startOperation(commandLine));
        m_cdromDrive = drive.letter;
        if (drive.cdromFromNextStart && !m_saidCdromFromNextStart) {
            m_saidCdromFromNextStart = true;
            std::fprintf(stderr,
                         "discmenu: wine was running already for %s: the disc's drive %c: is a CD-ROM "
                         "drive to its programs once that wine has ended and starts again\n",
                         m_winePrefix.folder().c_str(), static_cast<char>(drive.letter - 'a' + 'A'));
        }
    }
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
    if (invocation.underWine) m_startsUnderWay.started(key, result.pid, starterNames(loader));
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
