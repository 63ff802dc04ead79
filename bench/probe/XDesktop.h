#pragma once
// The X server as the benchmarks watch and drive it, through Xlib: the
// top-level windows of a process (found by _NET_WM_PID), looked at as
// often as a benchmark needs without starting a tool for each look, and
// clicks made with the XTEST extension, which the server turns into real
// button events the moment it reads them.

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <vector>

namespace discmenu::bench {

using Clock = std::chrono::steady_clock;

struct ClientWindow {
    ::Window id;
    bool mapped;  // viewable
    int x;        // client area on screen, pixels
    int y;
    int width;
    int height;
};

class XDesktop {
public:
    // Throws std::runtime_error when the display cannot be opened or has no XTEST.
    XDesktop();
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    std::vector<ClientWindow> windowsOf(pid_t pid);

    // Looks until the process has a window of that client size in that map
    // state; returns it with the time of the look that found it, or nothing
    // once `limit` has passed.
    struct Seen {
        ClientWindow window;
        Clock::time_point at;
    };
    std::optional<Seen> waitForWindow(pid_t pid, int width, int height, bool mapped,
                                      Clock::duration limit);

    // A window of that client size, of any process, that the window manager
    // manages (it carries WM_STATE) and that is viewable: a player's video
    // window, which need not say whose it is.
    std::optional<ClientWindow> managedWindowOfSize(int width, int height);

    // From now on, the server reports every change among the top-level
    // windows (frames of the window manager included): a window made,
    // destroyed, mapped, unmapped, reparented or reconfigured.
    void watchTopLevelWindows();

    // After watchTopLevelWindows: blocks until the server has reported such
    // a change, or `limit` has passed; true when there was a change. Lets a
    // benchmark look when something happened instead of looking all the
    // time, which would take a core of a small machine (the looks' requests
    // and the server answering them) from the program being measured.
    bool waitForTopLevelChange(Clock::duration limit);

    // Press and release of the first button at a screen pixel, the pointer
    // then moved to a bare corner. Returns the time just before the release
    // was sent.
    Clock::time_point click(int x, int y);

private:
    void collect(::Window window, pid_t pid, int depth, std::vector<ClientWindow>& found);

    std::optional<ClientWindow> findManaged(::Window window, int width, int height, int depth);

    Display* m_display;
    Atom m_pidAtom;
    Atom m_stateAtom;
};

}  // namespace discmenu::bench
