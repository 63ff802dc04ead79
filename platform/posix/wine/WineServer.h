#pragma once
// A prefix's wine server: which one goes with a loader, and whether one runs
// for the prefix now. Wine's mount manager reads the drive configuration
// once, when the server's services start; so whether a server runs decides
// when a change of a drive's type takes hold (WineStart.h, WineWarmUp.h).

#include <string>

#include "platform/posix/start/MachineFacts.h"
#include "platform/posix/wine/WinePrefix.h"

namespace discmenu {

// Whether a wine server runs for `prefix`: a process of this user whose
// current directory is wine's server folder for it ("server-<device>-<inode>"
// of the prefix's folder, both in hexadecimal, as wine names it). False
// where the prefix does not exist. Reads /proc: about a millisecond.
bool wineRunsFor(const WinePrefix& prefix);

// The wine server beside `loader` (wineserver64, wineserver32 or wineserver
// in its folder), else `wineserver` on the search path (as the facts found
// it); empty for none. Looks into the loader's folder: for reading the
// facts once.
std::string wineserverBeside(const std::string& loader, const MachineFacts& facts);

// The server that goes with `loader`, one of the facts' loaders, as the
// facts found it; else `wineserver` on the search path; empty for none.
std::string wineserverFor(const std::string& loader, const MachineFacts& facts);

}  // namespace discmenu
