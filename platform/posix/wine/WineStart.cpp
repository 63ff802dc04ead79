#include "platform/posix/wine/WineStart.h"

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "app/RuntimeError.h"
#include "platform/posix/start/Spawn.h"
#include "platform/posix/start/SystemError.h"
#include "platform/posix/wine/StartsUnderWay.h"
#include "platform/posix/wine/WineServer.h"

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

// How wine stands for the prefix when the drive is marked a CD-ROM drive.
enum class WineStanding { NotRunning, SetUpHere, WarmUpMarking, Running };

// The script's name for each (its $3).
constexpr const char* standingWord(WineStanding standing) {
    switch (standing) {
    case WineStanding::NotRunning: return "not-running";
    case WineStanding::SetUpHere: return "set-up-here";
    case WineStanding::WarmUpMarking: return "warm-up-marking";
    case WineStanding::Running: return "running";
    }
    return "running";
}

// Marks the drive a CD-ROM drive, then starts the program. $0 is the
// loader, $1 the server, $2 the drive ("d:"), $3 the standing, $4 the
// warm-up's process, $5 the prefix's folder, the rest the program and its
// arguments; `mark`'s output is wine's, of no use here.
//   not-running  the server started here ends with the mark's wine, so the
//                program's wine starts afresh and reads the mark; should a
//                server have started in between, as for a running wine;
//   set-up-here  the mark waits for the set-up; once wine has recorded the
//                set-up as done (".update-timestamp"), the set-up's wine,
//                which holds nothing but the new prefix's own services, is
//                ended (it would linger 5 s more), else let end;
//   warm-up-marking  the warm-up marks: wait (checked every 0.1 s) until
//                its process is no longer the shell of its script;
//   running      someone's wine is not ended; the mark holds from its next
//                start.
constexpr const char* kMarkThenStart =
    "mark() { \"$0\" reg add 'HKLM\\Software\\Wine\\Drives' /v \"$1\" /d cdrom /f >/dev/null 2>&1; }; "
    "case \"$3\" in "
    "not-running) if \"$1\" -p0 >/dev/null 2>&1; then mark \"$2\"; timeout 20 \"$1\" -w; "
    "else mark \"$2\"; fi ;; "
    "set-up-here) mark \"$2\"; if [ -e \"$5/.update-timestamp\" ]; then \"$1\" -k; fi; "
    "timeout 30 \"$1\" -w ;; "
    "warm-up-marking) i=0; while [ $i -lt 300 ] && read -r n <\"/proc/$4/comm\" && [ \"$n\" = sh ]; "
    "do sleep 0.1; i=$((i + 1)); done 2>/dev/null ;; "
    "*) mark \"$2\" ;; "
    "esac; shift 5; exec \"$0\" \"$@\"";

}  // namespace

WineDrive prepareWineStart(Invocation& invocation, const WinePrefix& prefix, const DiscForWine& disc,
                           const WineRun& wine, const std::vector<std::string>& environment,
                           const std::string& operation) {
    const bool newPrefix = !prefix.hasDriveTable();
    if (newPrefix) setUpPrefix(invocation.executable, prefix, environment, operation);
    WineDrive drive;
    drive.letter = prefix.driveLeadingTo(disc.root, operation);
    // A wine running already reads a new device entry at its next start.
    if (disc.device) prefix.linkDevice(drive.letter, *disc.device);
    for (std::size_t i = 1; i < invocation.arguments.size(); ++i) {
        if (auto onDrive = pathOnWineDrive(drive.letter, disc.root, invocation.arguments[i]))
            invocation.arguments[i] = *onDrive;
    }
    if (wine.cdromKnown || prefix.driveIsCdrom(drive.letter)) return drive;

    const bool warmUpMarking = !newPrefix && wine.warmUpMarks == drive.letter && wine.warmUpPid > 0 &&
                               liveProcessName(wine.warmUpPid) == "sh";
    const bool running = !newPrefix && !warmUpMarking && (wine.wineserver.empty() || wineRunsFor(prefix));
    drive.cdromFromNextStart = running;

    const WineStanding standing = newPrefix       ? WineStanding::SetUpHere
                                  : warmUpMarking ? WineStanding::WarmUpMarking
                                  : running       ? WineStanding::Running
                                                  : WineStanding::NotRunning;
    std::vector<std::string> chained{"/bin/sh",
                                     "-c",
                                     kMarkThenStart,
                                     invocation.executable,
                                     wine.wineserver,
                                     std::string(1, drive.letter) + ":",
                                     standingWord(standing),
                                     std::to_string(wine.warmUpPid),
                                     prefix.folder().string()};
    chained.insert(chained.end(), invocation.arguments.begin() + 1, invocation.arguments.end());
    invocation.executable = "/bin/sh";
    invocation.arguments = std::move(chained);
    return drive;
}

}  // namespace discmenu
