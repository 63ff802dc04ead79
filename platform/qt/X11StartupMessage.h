#pragma once
// Startup notification's messages on X: what makes the desktop show its busy
// cursor (and a task bar entry "starting ...") for a program that takes a
// while to show a window. A "new:" message announces a start under an id;
// the started program, which gets the id in DESKTOP_STARTUP_ID, sends
// "remove:" once its window is up, or the desktop gives up after its own
// time-out. A message is sent to the root window of the display's screen as
// client messages: the first of type _NET_STARTUP_INFO_BEGIN, the rest of
// type _NET_STARTUP_INFO, each carrying 20 bytes of the message and the
// last its terminating NUL.

#include <string>
#include <string_view>

namespace discmenu {

// `new: ID="<id>" NAME="<name>" SCREEN=<screen>`, with '"' and '\' in the
// values escaped by '\'.
std::string startupNewMessage(std::string_view id, std::string_view name, int screen);

// Sends "new:" for `id` on `display` (the DISPLAY setting), on a connection
// of its own that is closed again: a few milliseconds. `name` is what the
// desktop shows. False when the display cannot be reached.
bool announceStartup(const std::string& display, std::string_view id, std::string_view name);

}  // namespace discmenu
