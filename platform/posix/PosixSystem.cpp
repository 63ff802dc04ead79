#include "PosixSystem.h"

#include <unistd.h>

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
#include "WineStart.h"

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
    if (invocation.underWine)
        prepareWineStart(invocation, m_winePrefix, m_drive.root(), environmentForProgram(m_environment, ""),
                         startOperation(commandLine));
    const bool wantsFocus = showState == ShowState::NormalWithFocus && m_notifier;
    const SpawnResult result = startDetached(
        invocation, environmentForProgram(m_environment, wantsFocus ? m_notifier->nextStartupId() : ""));
    if (result.error != 0)
        throw systemError(SystemOperation::StartProgram, startOperation(commandLine),
                          invocation.executable, result.error);
    if (!invocation.notice.empty()) std::fprintf(stderr, "%s\n", invocation.notice.c_str());
    return result.pid;
}

}  // namespace discmenu
