#pragma once
// Desktop notifications: what the menu says where a user who started it
// from the desktop, with no terminal, sees it. They go through `gdbus call`
// to org.freedesktop.Notifications on the session bus, so the menu needs no
// D-Bus library of its own; where no notification server runs, the call
// fails quietly and the menu's stderr line is all that is said.

#include <string>
#include <vector>

#include "platform/posix/process/Invocation.h"

namespace discmenu {

// The quiet invocation of `gdbus` (its path) that shows `body` under the
// title `summary`. Start it detached; it is never waited for.
Invocation desktopNotification(const std::string& gdbus, const std::string& summary, const std::string& body);

// The notification that a program of the disc cannot run on this machine:
// `body` under the title "discmenu: a program of the disc cannot run".
Invocation missingPartNotification(const std::string& gdbus, const std::string& body);

// Starts desktopNotification through the gdbus found on `searchPath`, with
// `environment` (the menu's inherited one) as the started program gets it;
// nothing where gdbus is missing. Returns whether gdbus was started.
bool notifyDesktop(const std::string& searchPath, const std::vector<std::string>& environment,
                   const std::string& summary, const std::string& body);

}  // namespace discmenu
