#pragma once
// The environment a started program gets: the one place where it is built.
// The menu hands on the environment it was started with (Settings), not its
// own: before its toolkit starts it adjusts its own for itself (Qt's
// platform and scale, a session bus it must not start), and a program it
// starts (the viewer that opens a folder may be a Qt program too) must see
// the user's settings, not the menu's.

#include <string>
#include <string_view>
#include <vector>

namespace discmenu {

// `inherited` ("NAME=value" entries) without the menu's own startup ids,
// which belong to the menu's start and must not be reused, and with
// DESKTOP_STARTUP_ID set to `startupId` when that is not empty
// (StartupNotifier.h).
std::vector<std::string> environmentForProgram(const std::vector<std::string>& inherited,
                                               std::string_view startupId);

}  // namespace discmenu
