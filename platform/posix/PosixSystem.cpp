/*
 * Carries out the menu's system calls on POSIX: the current directory is the process's own, and
 * programs are started detached. A start goes from the command line through ProgramLookup to an
 * Invocation, is prepared for wine if it runs there, gets its environment, and is then launched.
 * Only after a successful launch is its notice shown.
 */
#include "PosixSystem.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "platform/posix/ProgramEnvironment.h"
#include "Spawn.h"
#include "SystemError.h"
#include "Text.h"
#include "platform/posix/wine/MissingPartNotice.h"
#include "platform/posix/wine/WineStart.h"

namespace discmenu {

// The drive is copied for m_drive and then moved into m_lookup, which relies on m_drive being
// declared before m_lookup.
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

// Gives the full POSIX path with forward slashes, not a path relative to the drive's root.
std::u16string PosixSystem::currentDirectory() {
    const CString directory = workingDirectory();
    if (!directory)
        throw systemError(SystemOperation::ReadDirectory, "read the current directory", "", errno);
    return fromUtf8(directory.get());
}

TaskId PosixSystem::startProgram(std::u16string_view commandLine, ShowState showState) {
    // When the directory is gone, the lookup gets an empty string; unlike currentDirectory(), this
    // does not fail the start by itself.
    Invocation invocation = m_lookup.invocationFor(commandLine, [] {
        const CString directory = workingDirectory();
        return directory ? std::string(directory.get()) : std::string();
    }());
    // The last argument is read before the assignment, so it tells whether the call before this
    // one left a drive in m_cdromDrive. This environment has no startup id; the one for the
    // program itself is built below.
    if (invocation.underWine)
        m_cdromDrive = prepareWineStart(invocation, m_winePrefix, m_drive.root(),
                                        environmentForProgram(m_environment, ""),
                                        startOperation(commandLine), m_cdromDrive != 0);
    // A startup id is asked for only when the program is to get the focus and there is a notifier,
    // which may be null.
    const bool wantsFocus = showState == ShowState::NormalWithFocus && m_notifier;
    std::vector<std::string> environment =
        environmentForProgram(m_environment, wantsFocus ? m_notifier->nextStartupId() : "");
    // The loader is started without Debian's script, which would have kept
    // wine's notes of unimplemented functions ("fixme") off the terminal.
    if (invocation.underWine &&
        std::none_of(environment.begin(), environment.end(),
                     [](const std::string& entry) { return entry.starts_with("WINEDEBUG="); }))
        environment.emplace_back("WINEDEBUG=fixme-all");
    const SpawnResult result = startDetached(invocation, environment);
    if (result.error != 0)
        throw systemError(SystemOperation::StartProgram, startOperation(commandLine),
                          invocation.executable, result.error);
    // Once set, this stays set for later programs that run without wine; a failed start has thrown
    // above and does not set it.
    m_startedUnderWine = m_startedUnderWine || invocation.underWine;
    say(invocation);
    return result.pid;
}

// A notice without cannotRun is printed at each start. One with it is shown once per distinct
// cannotRun value, on the terminal and, where gdbus is on PATH, as a desktop notification.
void PosixSystem::say(const Invocation& invocation) {
    if (invocation.notice.empty()) return;
    if (invocation.cannotRun.empty()) {
        std::fprintf(stderr, "%s\n", invocation.notice.c_str());
        return;
    }
    // The insertion both tests and records: it reports false when the value was already in the
    // set.
    if (!m_saidCannotRun.insert(invocation.cannotRun).second) return;
    std::fprintf(stderr, "%s\n", invocation.notice.c_str());
    // The result is ignored, since the text is already on the terminal and a failed notification
    // must not fail a start that succeeded.
    if (const auto gdbus = m_lookup.onSearchPath("gdbus"))
        startDetached(missingPartNotification(*gdbus, invocation.notice),
                      environmentForProgram(m_environment, ""));
}

}  // namespace discmenu
