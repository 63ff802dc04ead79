#pragma once
// Warming wine up while the opening video and the greeting play. A click on
// a Windows program with no wine running for the prefix waits for wine's own
// start (its server, then its services: 3 to 6 s on a busy two-core
// machine); with wine running, the program runs after a few hundred
// milliseconds. So, at the menu's start, wine's server
// is started to stay for ten minutes after no program runs (`wineserver
// -p600`, in place of its usual three seconds), and `wineboot`, with nothing to set up,
// brings up wine's services. Only where it helps and harms nothing:
//   - the prefix exists already (a prefix that nobody asked for is never
//     made: its set-up writes hundreds of megabytes);
//   - wine is not running for it yet (then nothing is started, and nothing
//     is ended at the menu's end);
//   - wine can run one of the disc's own Windows programs here, judged from
//     their headers (WindowsProgramKind.h) and WineInstallation.
// A server that stays must be ended by whoever started it: where the menu
// started the warm-up and no Windows program, it ends that prefix's wine
// (`wineserver -k`) when it ends, through its helper, which first waits for
// the warm-up's own end: a process of wine's that is still starting when its
// server is ended can wait for that server for ever (1 in 60 ends at random
// moments of wine's start left one here).
// Wine's mount manager reads the drive configuration when the services
// start, so the warm-up is also the moment to make the disc's drive a CD-ROM
// drive (see WineStart.h) where the prefix's saved configuration does not
// say so yet: it gives the disc its drive, as a click would, and marks it
// in a wine that ends with the mark before the one that stays starts.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/posix/process/ProcessEnd.h"
#include "platform/posix/start/MachineFacts.h"
#include "platform/posix/wine/WineInstallation.h"
#include "platform/posix/wine/WinePrefix.h"
#include "platform/posix/wine/WineStart.h"

namespace discmenu {

struct WineWarmUp {
    std::string wineserver;  // the server that goes with the loader
    std::string loader;      // the loader that runs the disc's programs here
    Invocation start;        // the warm-up, to be started detached
    // Ends the prefix's wine (`<wineserver> -k`) once the warm-up has ended:
    // the helper on the plan EndWarmUp, to be started detached with `ended`
    // as its passed descriptor.
    Invocation end;
    // The drive ('d') that the warm-up marks a CD-ROM drive before the wine
    // that stays starts; 0 for none.
    char marks = 0;
    pid_t pid = -1;  // the warm-up's process, once started
    // The warm-up process's end, once started; none before.
    ProcessEnd ended;
    // The read end of the pipe whose write end the warm-up holds (passed as
    // its descriptor 3) until it has marked the drive and started the wine
    // that stays; -1 for none. Clicks that wait for the mark wait for its
    // end. Owned by whoever started the warm-up (WineLife), who closes it
    // as it ends: the warm-up then starts no wine that stays.
    int marked = -1;
};

// The warm-up to start, or nothing where it would not help or is not
// allowed (see above). `programs`: the disc's Windows programs as real
// paths; only their headers are read, in order, until one is found that wine
// can run here; missing or unreadable ones are passed over. The warm-up is
// the menu's `helper` (WineStartCommand.h), quiet, on the plan WarmUpMarks
// with a drive ("d:") to mark, else WarmUp (WineSteps.h): a server that
// ends with its last program, the mark at low priority and a wait of at
// most 20 s for that server's end; then `-p600` and `<loader> wineboot` at
// the user's priority (a click's program waits for a wineboot under way).
// `facts`: what this machine has (wine, its server, what wine runs here),
// read once for the run. Nothing where the helper is not installed. Throws
// RuntimeError where the disc can have no drive in the prefix.
std::optional<WineWarmUp> planWineWarmUp(const MachineFacts& facts, const WinePrefix& prefix,
                                         const DiscForWine& disc,
                                         std::span<const std::filesystem::path> programs,
                                         const std::optional<std::filesystem::path>& helper);

}  // namespace discmenu
