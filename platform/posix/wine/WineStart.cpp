/*
 * Turns a loader's invocation into one that runs the program from the disc's drive, going through
 * the menu's helper when the drive must still be marked a CD-ROM drive. The order matters: the
 * drive table must exist before a letter can be had, and the letter must be known before the
 * device entry, the arguments and the plan. The WineDrive returned carries the letter and, for a
 * new prefix, the set-up's end.
 */
#include "platform/posix/wine/WineStart.h"

#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "base/RuntimeError.h"
#include "platform/posix/process/Spawn.h"
#include "platform/posix/start/SystemError.h"
#include "platform/posix/wine/WineServer.h"
#include "platform/posix/wine/WineStartCommand.h"

namespace discmenu {

namespace {

// Starts wine's first-time set-up and waits until its drive table is there,
// the set-up process has gone, or the time is up. Gives the set-up's end.
ProcessEnd setUpPrefix(const std::string& wine, const WinePrefix& prefix,
                       const std::vector<std::string>& environment, const std::string& operation) {
    Invocation setUp;
    setUp.executable = wine;
    setUp.arguments = {wine, "wineboot", "--init"};
    const SpawnResult started = startDetached(setUp, environment);
    if (started.error != 0)
        throw systemError(SystemOperation::StartProgram, operation, wine, started.error);
    ProcessEnd ended(started.pid);

    // Counted on the steady clock, which no change of the wall clock moves.
    using Clock = std::chrono::steady_clock;
    // The table is looked for about every 5 ms, for at most 10 seconds.
    const auto deadline = Clock::now() + std::chrono::milliseconds(kDriveTableWaitMs);
    while (!prefix.hasDriveTable()) {
        // Signal 0 sends nothing and only asks whether the process exists; any error but ESRCH
        // leaves it counted as alive.
        const bool setUpGone = ::kill(started.pid, 0) != 0 && errno == ESRCH;
        if (setUpGone || Clock::now() >= deadline) {
            // Looked at once more, since the set-up may have made the table and ended between the
            // loop's test and this one.
            if (prefix.hasDriveTable()) break;
            throw RuntimeError(ErrorNumber::PathFileAccessError, operation, prefix.folder().string(),
                               setUpGone ? "wine's set-up of the prefix ended without a drive table"
                                         : "wine's set-up of the prefix made no drive table in time");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ended;
}

// Whether the warm-up's pipe has reached its end: every copy of its write
// end is closed.
bool pipeEnded(int readEnd) {
    // A timeout of 0 makes poll return at once. The hang-up is reported though only POLLIN is
    // asked for; a failed poll counts as not ended.
    pollfd end{.fd = readEnd, .events = POLLIN, .revents = 0};
    return ::poll(&end, 1, 0) > 0;
}

}  // namespace

WineDrive prepareWineStart(Invocation& invocation, const WinePrefix& prefix, const DiscForWine& disc,
                           const WineRun& wine, const std::vector<std::string>& environment,
                           const std::string& operation) {
    // Must be read before the set-up, which makes the table and would hide that the prefix was
    // new.
    const bool newPrefix = !prefix.hasDriveTable();
    WineDrive drive;
    if (newPrefix) drive.setUpEnded = setUpPrefix(invocation.executable, prefix, environment, operation);
    drive.letter = prefix.driveLeadingTo(disc.root, operation);
    // A wine running already reads a new device entry at its next start.
    if (disc.device) prefix.linkDevice(drive.letter, *disc.device);
    // Starts at 1 because argv[0] names the loader, a path of this system. Arguments outside the
    // disc's root, or that are no absolute paths, stay as they are.
    for (std::size_t i = 1; i < invocation.arguments.size(); ++i) {
        if (auto onDrive = pathOnWineDrive(drive.letter, disc.root, invocation.arguments[i]))
            invocation.arguments[i] = *onDrive;
    }
    // Here the invocation still starts the loader directly, with its arguments rewritten, and
    // needs no helper.
    if (wine.cdromKnown || prefix.driveIsCdrom(drive.letter)) return drive;

    // A warm-up that marks another letter does not help this drive, so it is not waited for.
    const bool warmUpMarking = !newPrefix && wine.warmUpMarks == drive.letter && wine.warmUpMarked >= 0 &&
                               !pipeEnded(wine.warmUpMarked);
    // Without a server the prefix counts as running unasked; the search through /proc comes last,
    // when nothing else has settled the plan.
    const bool running = !newPrefix && !warmUpMarking && (wine.wineserver.empty() || wineRunsFor(prefix));
    drive.cdromFromNextStart = running;
    if (!wine.helper)
        throw RuntimeError(ErrorNumber::FileNotFound, operation, kWineStartHelperName,
                           "the menu's helper that marks the disc's drive a CD-ROM drive for wine is not "
                           "installed beside the menu");

    using winesteps::Plan;
    // Built while the invocation still holds the loader and the program's arguments, since both
    // are replaced right after. The first condition that holds picks the plan.
    const WineStartCommand command{.plan = newPrefix       ? Plan::SetUpHere
                                           : warmUpMarking ? Plan::WarmUpMarking
                                           : running       ? Plan::Running
                                                           : Plan::NotRunning,
                                   .prefix = prefix.folder(),
                                   .server = wine.wineserver,
                                   .loader = invocation.executable,
                                   .drive = std::string(1, drive.letter) + ":",
                                   .program = invocation.arguments};
    invocation.executable = wine.helper->string();
    invocation.arguments = command.arguments(invocation.executable);
    // At most one of these two applies, because warmUpMarking is false for a new prefix; the
    // single descriptor is never overwritten.
    if (warmUpMarking) invocation.passedDescriptor = wine.warmUpMarked;
    if (newPrefix) invocation.passedDescriptor = drive.setUpEnded.descriptor();
    return drive;
}

}  // namespace discmenu
