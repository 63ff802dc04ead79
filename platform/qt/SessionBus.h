#pragma once
// Qt's accessibility bridge looks for the desktop's session message bus
// (D-Bus) while the first window is built. When the session has none to
// find, libdbus falls back to starting one: it forks the menu and runs
// dbus-launch in the child. By then the menu's media threads are running,
// and a child forked from a process with running threads may only make
// async-signal-safe calls before exec; libdbus's child allocates memory,
// which can deadlock on a lock another thread held at the fork, and the
// menu then waits for that child for good, before any window is shown. A
// bus started that way would also outlive the menu. So when the session has
// no bus, the menu tells libdbus there is none, and the bridge gives up at
// once, as it does wherever no bus can be reached.

#include <optional>
#include <string>
#include <string_view>

namespace discmenu {

// What DBUS_SESSION_BUS_ADDRESS becomes, or nothing to leave it alone: left
// alone when it is set (the session's own bus, or the user's choice) or when
// the runtime directory holds the session's bus socket ("bus", where libdbus
// looks first); "disabled:" otherwise.
std::optional<std::string> sessionBusSetting(std::optional<std::string_view> address,
                                             std::optional<std::string_view> runtimeDirectory);

}  // namespace discmenu
