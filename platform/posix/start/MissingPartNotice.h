#pragma once
// The desktop notification that says a program of the disc cannot run on
// this machine and what would run it. It goes through `gdbus call` to
// org.freedesktop.Notifications on the session bus, so the menu needs no
// D-Bus library of its own; where no notification server runs, the call
// fails quietly and the menu's stderr line is all that is said.

#include <string>

#include "platform/posix/start/Invocation.h"

namespace discmenu {

// The quiet invocation of `gdbus` (its path) that shows `body` under the
// title "discmenu: a program of the disc cannot run". Start it detached; it
// is never waited for.
Invocation missingPartNotification(const std::string& gdbus, const std::string& body);

// The same call with a title of the caller's (a clip no player could play).
Invocation desktopNotification(const std::string& gdbus, const std::string& title, const std::string& body);

}  // namespace discmenu
