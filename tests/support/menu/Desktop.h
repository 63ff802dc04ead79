#pragma once
// The test desktop as the whole-program tests see it: the X windows of a
// process, where they are and whether they are shown, read from the X server
// itself (WindowTree.cpp, for the many looks a wait takes); their
// properties as xprop reports them, the pointer and keyboard driven with
// xdotool, and screenshots taken with ImageMagick's import (Desktop.cpp), as
// a person at the desktop would see and drive it. Nothing here knows the
// menu.
//
// Coordinates are screen pixels. A tool that fails where it should not
// throws std::runtime_error with its command line and its error output.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace discmenu::e2e {

// Why the whole-program tests cannot run here (DISPLAY or PULSE_SERVER
// unset), or nothing when they can.
std::optional<std::string> desktopMissing();

using WindowId = unsigned long;

struct ScreenPoint {
    int x;
    int y;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct ScreenRect {
    int x;
    int y;
    int width;
    int height;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct WindowFacts {
    WindowId id = 0;
    bool mapped = false;            // viewable: mapped, and so are its ancestors
    bool overrideRedirect = false;  // unmanaged: tooltips, menus
    ScreenRect rect{};              // for a managed top-level window: its client area
};

std::string describe(const WindowFacts& facts);

// Every window that carries the process id in _NET_WM_PID, mapped or not;
// or only those that are mapped (viewable).
enum class Mapped { Any, Only };
std::vector<WindowId> windowsOfProcess(pid_t pid, Mapped which = Mapped::Any);

// Nothing once the window has been destroyed.
std::optional<WindowFacts> windowFacts(WindowId window);

// The raw values of the named properties, as xprop prints them after " = ";
// a property the window does not have is left out.
std::map<std::string, std::string> windowProperties(WindowId window,
                                                    std::initializer_list<std::string_view> names);

// Readers of xprop's values: a quoted text ("Picture menu"), a list of
// atoms or strings separated by commas, a list of numbers (hex or decimal).
std::optional<std::string> unquoted(std::string_view value);
std::vector<std::string> listItems(std::string_view value);
std::vector<long> numbers(std::string_view value);

// The top-level window under the pointer once it rests at `point`: for a
// managed window, the window manager's frame around it.
WindowId windowUnderPointer(ScreenPoint point);

// The child of the root window that holds `window`: its frame when the
// window manager has framed it, else the window itself.
WindowId topLevelOf(WindowId window);

// The window's frame on screen, as the window manager's _NET_FRAME_EXTENTS
// put it around the client area.
ScreenRect frameOf(const WindowFacts& window);

// Asks for the window's client area to go to `point` (through the window
// manager, as a user's drag would).
void moveWindow(WindowId window, ScreenPoint point);

// Moves the pointer to `point` and leaves it there.
void movePointer(ScreenPoint point);

// Press and release of the primary button at `point`; once the server has
// handed the release to the window (a window manager may hold it back for a
// while), the pointer goes to a bare corner of the screen, so no tooltip
// stays up over the windows.
// Two clicks close together in time and place would make a double click,
// which the menu counts once; clickAt waits out the double-click time
// before such a second click. Returns the time just before the click was
// sent: the program cannot have seen it earlier.
std::chrono::steady_clock::time_point clickAt(ScreenPoint point);

// Waits until the X server has handled the release of every pointer button.
// openbox takes each press on a window through a synchronous grab (to focus
// and raise the window) and holds the pointer frozen until it lets the
// press through; the release waits in the server meanwhile. A pointer moved
// on before then has the release reported where the pointer went, off the
// window, and the program sees a press without a click. The server reports
// the buttons' state after the events it has handled, so the state shows
// the button down until the release has gone to the window.
void waitUntilButtonsReleased();

// Asks the window manager to close the window, as its close button does: an
// EWMH _NET_CLOSE_WINDOW request, which openbox answers with a
// WM_DELETE_WINDOW message to the program. Unlike alt+F4, it needs no
// keyboard focus, which the window manager may still be moving to a window
// just shown.
void askWindowManagerToClose(WindowId window);

// Activates the window through the window manager and types the keys there
// (xdotool key names: "Return", "Tab"). To close a window, ask the window
// manager instead (askWindowManagerToClose).
void typeKeysIn(WindowId window, std::string_view keys);

// The pixels of a part of the screen, as a PNG file.
void screenshot(const ScreenRect& part, const std::filesystem::path& png);

// A part of a picture file (a bitmap, an icon), as a PNG file; the part is
// in the picture's own pixels.
void cropPicture(const std::filesystem::path& picture, const ScreenRect& part,
                 const std::filesystem::path& png);

// How many pixels of two pictures of the same size differ; nothing when
// their sizes differ.
std::optional<long> differingPixels(const std::filesystem::path& a, const std::filesystem::path& b);

// The colour of one screen pixel, "#RRGGBB".
std::string colourAt(ScreenPoint point);

// Whether the sound server plays a stream of that process now (one that
// is not paused).
bool playsSound(pid_t pid);

}  // namespace discmenu::e2e
