#pragma once
// Readies the start of a Windows program under wine so that the program
// sees the disc as on Windows: as a CD-ROM drive of its own, with the disc's
// volume label where the disc is mounted from a device, and with its current
// directory on that drive. It starts nothing but wine's own first-time
// set-up of a prefix that has none yet.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/start/Invocation.h"
#include "platform/posix/wine/WinePrefix.h"

namespace discmenu {

// How long the first start on a new prefix waits for wine to make the
// prefix's drive table (milliseconds). Wine makes it at once, before the
// long part of its set-up.
inline constexpr int kDriveTableWaitMs = 10000;

// The disc as wine is to see it.
struct DiscForWine {
    std::filesystem::path root;  // the disc's root folder
    // The block device the disc is mounted from, where it is one (a disc in
    // a drive, an image the desktop mounted): its label and serial number
    // are the volume's. Nothing for a folder or a FUSE mount of an image.
    std::optional<std::filesystem::path> device;
};

// What this run knows of the prefix's wine.
struct WineRun {
    // The server that goes with the loader (WineServer.h); empty for none.
    std::string wineserver;
    // This run has made the disc's drive a CD-ROM drive already.
    bool cdromKnown = false;
    // The menu's warm-up (WineWarmUp.h): its process, and the drive it
    // marks a CD-ROM drive (0 for none).
    pid_t warmUpPid = -1;
    char warmUpMarks = 0;
};

// What prepareWineStart settled.
struct WineDrive {
    char letter = 0;  // the disc's drive, lower case
    // Wine was running already when the drive was made a CD-ROM drive: the
    // running wine's mount manager keeps what it read at its start, so the
    // drive is a CD-ROM drive from wine's next start.
    bool cdromFromNextStart = false;
};

// `invocation` is wine's loader, then the Windows program and any argument
// as real paths (ProgramLookup). When the prefix has no drive table yet,
// wine's first-time set-up ("<loader> wineboot --init") is started detached
// with `environment`, and this waits only until wine has made the drive
// table, not for the set-up, which goes on beside the menu (the program's
// own wine waits for it). The disc is then given a drive
// (WinePrefix::driveLeadingTo), and its device where it has one
// (WinePrefix::linkDevice), before the program's wine starts, so wine
// already knows the drive when it works out the program's current
// directory; and every argument after argv[0] that lies within the disc's
// root is rewritten to its path on that drive.
//
// The drive is made a CD-ROM drive in wine's drive configuration, unless
// this run made it one already (WineRun::cdromKnown) or the prefix's saved
// configuration says it is one. Wine's mount manager reads that
// configuration when wine's services start, so the value must be written
// before then, through wine's own `reg add`, which itself starts them. The
// invocation becomes /bin/sh running a fixed script (the paths travel as its
// arguments) that, by how wine stands for the prefix:
//   - wine not running: starts a server that ends with its last program
//     (`<wineserver> -p0`), writes the value, waits at most 20 s for that
//     server to end (its registry is then saved), and execs the program,
//     whose wine starts afresh with the drive a CD-ROM drive;
//   - set-up started here: writes the value once the set-up lets it, ends
//     the set-up's wine once wine has recorded the set-up as done (the new
//     prefix holds nothing else yet), else waits at most 30 s for it to
//     end, and execs the program;
//   - the menu's warm-up still marking this drive (its process still the
//     shell of its script): waits at most 30 s for the warm-up to have
//     marked it and started the wine that stays, and execs the program;
//   - wine running for something else: writes the value and execs the
//     program; nothing of the user's is ended, and the drive is a CD-ROM
//     drive from wine's next start (WineDrive::cdromFromNextStart).
// Without a server the value is written as for a running wine.
// Throws RuntimeError naming `operation` when the set-up cannot be started
// or makes no drive table in time, or when no drive can be had.
WineDrive prepareWineStart(Invocation& invocation, const WinePrefix& prefix, const DiscForWine& disc,
                           const WineRun& wine, const std::vector<std::string>& environment,
                           const std::string& operation);

}  // namespace discmenu
