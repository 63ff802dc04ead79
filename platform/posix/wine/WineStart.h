#pragma once
// Readies the start of a Windows program under wine so that the program
// sees the disc as on Windows: as a CD-ROM drive of its own, with the disc's
// volume label where the disc is mounted from a device, and with its current
// directory on that drive. It starts nothing but wine's own first-time
// set-up of a prefix that has none yet.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/process/Invocation.h"
#include "platform/posix/process/ProcessEnd.h"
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
    // The menu's helper for the steps after the click (WineStartCommand.h);
    // nothing where it is not installed beside the menu.
    std::optional<std::filesystem::path> helper;
    // This run has made the disc's drive a CD-ROM drive already.
    bool cdromKnown = false;
    // The menu's warm-up (WineWarmUp.h): the drive it marks a CD-ROM drive
    // (0 for none), and the read end of its pipe, which reaches its end once
    // the warm-up has marked it and started the wine that stays (-1 for
    // none).
    char warmUpMarks = 0;
    int warmUpMarked = -1;
};

// What prepareWineStart settled.
struct WineDrive {
    char letter = 0;  // the disc's drive, lower case
    // Wine was running already when the drive was made a CD-ROM drive: the
    // running wine's mount manager keeps what it read at its start, so the
    // drive is a CD-ROM drive from wine's next start.
    bool cdromFromNextStart = false;
    // The end of the set-up this start began on a new prefix, passed to the
    // helper, which ends the set-up's wine only after it: the caller keeps it
    // until the start is made.
    ProcessEnd setUpEnded;
};

// `invocation` is wine's loader, then the Windows program and any argument
// as real paths (WineStarter::planFor). When the prefix has no drive table yet,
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
// invocation then becomes the menu's helper (WineStartCommand.h), which
// takes the steps of a plan (WineSteps.h) chosen by how wine stands for the
// prefix and then becomes the program:
//   - wine not running: NotRunning, the mark in a wine that ends with it;
//   - set-up started here: SetUpHere, the mark once the set-up lets it
//     (the set-up's process end is passed: WineDrive::setUpEnded);
//   - the menu's warm-up still marking this drive (its pipe has not reached
//     its end): WarmUpMarking, a wait for the warm-up (the pipe is passed);
//   - wine running for something else: Running, the mark, and the drive is
//     a CD-ROM drive from wine's next start (WineDrive::cdromFromNextStart).
// Without a server the value is written as for a running wine.
// Throws RuntimeError naming `operation` when the set-up cannot be started
// or makes no drive table in time, when no drive can be had, or when the
// drive must be marked and the helper is missing.
WineDrive prepareWineStart(Invocation& invocation, const WinePrefix& prefix, const DiscForWine& disc,
                           const WineRun& wine, const std::vector<std::string>& environment,
                           const std::string& operation);

}  // namespace discmenu
