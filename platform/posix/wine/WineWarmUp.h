#pragma once
// Warming wine up while the opening video and the greeting play. A click on
// a Windows program with no wine running for the prefix waits for wine's own
// start (its server, then its services: 3 to 6 s on a busy two-core
// machine); with wine running, the program runs after a few hundred
// milliseconds. So, at the menu's start and at low priority, wine's server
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
// (`wineserver -k`) when it ends.

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/posix/start/ProgramLookup.h"
#include "platform/posix/wine/WinePrefix.h"

namespace discmenu {

struct WineWarmUp {
    std::string wineserver;  // the server that goes with the loader
    std::string loader;      // the loader that runs the disc's programs here
    Invocation start;        // the warm-up, to be started detached
    Invocation end;          // ends the prefix's wine: `<wineserver> -k`
};

// Whether a wine server runs for `prefix`: a process of this user whose
// current directory is wine's server folder for it ("server-<device>-<inode>"
// of the prefix's folder, both in hexadecimal, as wine names it). False
// where the prefix does not exist.
bool wineRunsFor(const WinePrefix& prefix);

// The wine server beside `loader` (wineserver64, wineserver32 or wineserver
// in its folder), else `wineserver` on the search path; empty for none.
std::string wineserverFor(const std::string& loader, const ProgramLookup& lookup);

// The warm-up to start, or nothing where it would not help or is not
// allowed (see above). `programs`: the disc's Windows programs as real
// paths; only their headers are read, in order, until one is found that wine
// can run here; missing or unreadable ones are passed over. The warm-up is
// `/bin/sh -c '"$0" -p600 && exec nice -n 10 "$1" wineboot' <wineserver>
// <loader>`, quiet: the server keeps the user's priority (it will serve the
// programs the user starts), and wineboot and the services it starts run at
// low priority. Where a server has started in between, `-p600` fails and
// nothing more is done.
std::optional<WineWarmUp> planWineWarmUp(const ProgramLookup& lookup, const WinePrefix& prefix,
                                         std::span<const std::filesystem::path> programs);

}  // namespace discmenu
