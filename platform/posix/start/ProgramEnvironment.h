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

// What runs the started program: the program itself, or wine's loader,
// started without Debian's `wine` script.
enum class ProgramRunner { Itself, Wine };

// `inherited` ("NAME=value" entries) without the menu's own startup ids,
// which belong to the menu's start and must not be reused. For a program
// under wine, with what Debian's `wine` script would have set where the
// user has not: wine's notes of unimplemented functions ("fixme") kept off
// the terminal (WINEDEBUG=fixme-all).
std::vector<std::string> environmentForProgram(const std::vector<std::string>& inherited,
                                               ProgramRunner runner = ProgramRunner::Itself);

// `environment` with DESKTOP_STARTUP_ID set to `startupId` where that is
// not empty (StartupNotifier.h): for the one process that is to show the
// started program's window.
std::vector<std::string> withStartupId(std::vector<std::string> environment, std::string_view startupId);

}  // namespace discmenu
