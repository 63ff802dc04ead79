/*
 * Finds windows by walking the server's window tree down from the root, and clicks by faking
 * pointer input, all over the one connection the constructor opens. Each look asks the server
 * anew, so a result is a snapshot that may be stale at once. Waiting comes in two kinds:
 * waitForWindow looks again after short sleeps, while waitForTopLevelChange sleeps on the
 * connection until an event arrives, which needs watchTopLevelWindows called first.
 */
#include "bench/probe/XDesktop.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>

#include <poll.h>

#include <stdexcept>
#include <thread>

namespace discmenu::bench {

namespace {

using namespace std::chrono_literals;

// Where the pointer rests between clicks, away from every window of the menu.
constexpr int kParkX = 1270;
constexpr int kParkY = 1015;
// How long the button stays down: a person's click, not a double click.
constexpr auto kPressed = 30ms;
// How long the pointer stays after the release: a click that also focuses
// the window reaches it through the window manager, and when the pointer
// moved on at once some such clicks were seen to get lost.
constexpr auto kStay = 40ms;
// Between looks.
constexpr auto kLookInterval = 500us;
// Frames of a window manager lie between the root and a client window.
constexpr int kDepth = 3;

// Windows come and go while they are looked at; a window gone between two
// requests is not an error of the benchmark.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

XDesktop::XDesktop() : m_display(XOpenDisplay(nullptr)) {
    if (m_display == nullptr) throw std::runtime_error("cannot open the display (is DISPLAY set?)");
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
        // The destructor does not run when the constructor throws, so the connection is closed by
        // hand.
        XCloseDisplay(m_display);
        throw std::runtime_error("the X server has no XTEST extension");
    }
    // The handler holds for the whole process, not just this connection. Xlib's default one would
    // end the benchmark at the first request for a window that has gone.
    XSetErrorHandler(ignoreErrors);
    m_pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
    m_stateAtom = XInternAtom(m_display, "WM_STATE", False);
}

XDesktop::~XDesktop() { XCloseDisplay(m_display); }

void XDesktop::collect(::Window window, pid_t pid, int depth, std::vector<ClientWindow>& found) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_display, window, m_pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success && data != nullptr) {
        // Xlib hands over format 32 items as longs, whatever their size on the machine, hence the
        // cast. The count is tested first, as an empty property has no item to read.
        const bool ours = count == 1 && format == 32 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
        XFree(data);
        if (ours) {
            XWindowAttributes attributes;
            ::Window child = None;
            int x = 0, y = 0;
            // Either call fails when the window has gone since its property was read; it is then
            // left out.
            if (XGetWindowAttributes(m_display, window, &attributes) &&
                XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child)) {
                found.push_back({window, attributes.map_state == IsViewable, x, y, attributes.width, attributes.height});
            }
            // The search ends at a window of the process, so its child windows are never listed
            // separately.
            return;
        }
    }
    // The root is looked at with depth 3, its children with 2, so windows up to three levels below
    // the root are reached.
    if (depth == 0) return;
    ::Window root = None, parent = None;
    ::Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(m_display, window, &root, &parent, &children, &n)) return;
    for (unsigned int i = 0; i < n; ++i) collect(children[i], pid, depth - 1, found);
    if (children != nullptr) XFree(children);
}

std::vector<ClientWindow> XDesktop::windowsOf(pid_t pid) {
    std::vector<ClientWindow> found;
    collect(DefaultRootWindow(m_display), pid, kDepth, found);
    return found;
}

std::optional<XDesktop::Seen> XDesktop::waitForWindow(pid_t pid, int width, int height, bool mapped,
                                                      Clock::duration limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        // Taken before the look's requests, so their round trips do not add to the measured time.
        // With a limit of zero no look is made.
        const Clock::time_point look = Clock::now();
        for (const ClientWindow& window : windowsOf(pid)) {
            if (window.width == width && window.height == height && window.mapped == mapped) return Seen{window, look};
        }
        std::this_thread::sleep_for(kLookInterval);
    }
    return std::nullopt;
}

std::optional<ClientWindow> XDesktop::findManaged(::Window window, int width, int height, int depth) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Only the presence of WM_STATE matters, so any type will do; a type of None means that the
    // window lacks it.
    if (XGetWindowProperty(m_display, window, m_stateAtom, 0, 1, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success && type != None) {
        if (data != nullptr) XFree(data);
        XWindowAttributes attributes;
        ::Window child = None;
        int x = 0, y = 0;
        if (XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable &&
            attributes.width == width && attributes.height == height &&
            XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child))
            return ClientWindow{window, true, x, y, width, height};
        // A managed window that does not fit closes only this branch; the caller's loop goes on
        // with its siblings.
        return std::nullopt;
    }
    if (data != nullptr) XFree(data);
    if (depth == 0) return std::nullopt;
    ::Window root = None, parent = None;
    ::Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(m_display, window, &root, &parent, &children, &n)) return std::nullopt;
    std::optional<ClientWindow> found;
    for (unsigned int i = 0; i < n && !found; ++i) found = findManaged(children[i], width, height, depth - 1);
    if (children != nullptr) XFree(children);
    return found;
}

std::optional<ClientWindow> XDesktop::managedWindowOfSize(int width, int height) {
    return findManaged(DefaultRootWindow(m_display), width, height, kDepth);
}

void XDesktop::watchTopLevelWindows() {
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    // Waits until the server has handled the selection, so that no change after the return is
    // missed.
    XSync(m_display, False);
}

bool XDesktop::waitForTopLevelChange(Clock::duration limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    bool changed = false;
    for (;;) {
        // Xlib may already have read events into its own queue, where poll would not see them, so
        // the queue is emptied before each wait. A burst of events counts as one change, and
        // events left from before the call count too.
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            changed = true;
        }
        // Rounds down to whole milliseconds: with 0.7 ms left the wait ends, instead of spinning
        // on polls of zero length.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (changed || left.count() <= 0) return changed;
        pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
        ::poll(&connection, 1, static_cast<int>(left.count()));
    }
}

Clock::time_point XDesktop::click(int x, int y) {
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    // Without this the press could sit in Xlib's buffer and reach the server together with the
    // release.
    XSync(m_display, False);
    std::this_thread::sleep_for(kPressed);
    const Clock::time_point released = Clock::now();
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
    // The returned time is therefore at least 40 ms old when the caller gets it.
    std::this_thread::sleep_for(kStay);
    XTestFakeMotionEvent(m_display, -1, kParkX, kParkY, CurrentTime);
    XSync(m_display, False);
    return released;
}

}  // namespace discmenu::bench
