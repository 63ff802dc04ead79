#include "platform/posix/wine/WineStart.h"

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "app/RuntimeError.h"
#include "platform/posix/start/Spawn.h"
#include "platform/posix/start/SystemError.h"

namespace discmenu {

namespace {

// Starts wine's first-time set-up and waits until its drive table is there,
// the set-up process has gone, or the time is up.
void setUpPrefix(const std::string& wine, const WinePrefix& prefix,
                 const std::vector<std::string>& environment, const std::string& operation) {
    Invocation setUp;
    setUp.executable = wine;
    setUp.arguments = {wine, "wineboot", "--init"};
    const SpawnResult started = startDetached(setUp, environment);
    if (started.error != 0)
        throw systemError(SystemOperation::StartProgram, operation, wine, started.error);

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kDriveTableWaitMs);
    while (!prefix.hasDriveTable()) {
        const bool setUpGone = ::kill(started.pid, 0) != 0 && errno == ESRCH;
        if (setUpGone || Clock::now() >= deadline) {
            if (prefix.hasDriveTable()) return;
            throw RuntimeError(ErrorNumber::PathFileAccessError, operation, prefix.folder().string(),
                               setUpGone ? "wine's set-up of the prefix ended without a drive table"
                                         : "wine's set-up of the prefix made no drive table in time");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

char prepareWineStart(Invocation& invocation, const WinePrefix& prefix,
                      const std::filesystem::path& root, const std::vector<std::string>& environment,
                      const std::string& operation, bool cdromKnown) {
    if (!prefix.hasDriveTable()) setUpPrefix(invocation.executable, prefix, environment, operation);
    const char letter = prefix.driveLeadingTo(root, operation);
    for (std::size_t i = 1; i < invocation.arguments.size(); ++i) {
        if (auto onDrive = pathOnWineDrive(letter, root, invocation.arguments[i]))
            invocation.arguments[i] = *onDrive;
    }
    if (!cdromKnown && !prefix.driveIsCdrom(letter)) {
        // $0 is the loader, $1 the drive, the rest the program's arguments.
        static constexpr const char* kMarkThenStart =
            "\"$0\" reg add 'HKLM\\Software\\Wine\\Drives' /v \"$1\" /d cdrom /f >/dev/null 2>&1; "
            "shift; exec \"$0\" \"$@\"";
        std::vector<std::string> chained{"/bin/sh", "-c", kMarkThenStart, invocation.executable,
                                         std::string(1, letter) + ":"};
        chained.insert(chained.end(), invocation.arguments.begin() + 1, invocation.arguments.end());
        invocation.executable = "/bin/sh";
        invocation.arguments = std::move(chained);
    }
    return letter;
}

}  // namespace discmenu
