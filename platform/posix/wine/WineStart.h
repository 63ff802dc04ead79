#pragma once
// Readies the start of a Windows program under wine so that the program
// sees the disc as on Windows: as a drive of its own, with its current
// directory on that drive. It starts nothing but wine's own first-time
// set-up of a prefix that has none yet.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/posix/start/ProgramLookup.h"
#include "platform/posix/wine/WinePrefix.h"

namespace discmenu {

// How long the first start on a new prefix waits for wine to make the
// prefix's drive table (milliseconds). Wine makes it at once, before the
// long part of its set-up.
inline constexpr int kDriveTableWaitMs = 10000;

// `invocation` is wine, then the Windows program and any argument as real
// paths (ProgramLookup). When the prefix has no drive table yet, wine's
// first-time set-up ("wine wineboot --init") is started detached with
// `environment`, and this waits only until wine has made the drive table,
// not for the set-up, which goes on beside the menu (the program's own wine
// waits for it). The disc is then given a drive (WinePrefix::driveLeadingTo)
// before the program's wine starts, so wine already knows the drive when it
// works out the program's current directory; and every argument after
// argv[0] that lies within `root` is rewritten to its path on that drive.
// The drive is also made a CD-ROM drive in wine's drive configuration, as
// the disc was on Windows, unless `cdromKnown` (this run made it one
// already) or the prefix's saved configuration says it is one: the
// invocation then becomes /bin/sh running `<loader> reg add
// HKLM\Software\Wine\Drives /v <letter>: /d cdrom /f` and then exec'ing the
// program, so the value is written before the program starts without
// holding the menu (the shell's script is fixed; the paths travel as its
// arguments). Returns the drive's letter, lower case.
// Throws RuntimeError naming `operation` when the set-up cannot be started
// or makes no drive table in time, or when no drive can be had.
char prepareWineStart(Invocation& invocation, const WinePrefix& prefix,
                      const std::filesystem::path& root, const std::vector<std::string>& environment,
                      const std::string& operation, bool cdromKnown = false);

}  // namespace discmenu
