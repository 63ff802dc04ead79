// Starts a program and times it from exec to its window on screen, by
// looking at the X server, with no help from the program:
//   mapped: a top-level window of the program is viewable;
//   drawn:  that window's image, in the band where a help viewer shows its
//           topic (the right half, below the menus and buttons), has a
//           painted background (mostly light pixels) with text on it (dark
//           pixels). An unpainted window shows the black root behind it.
// Then it reads the memory of the window's process (VmRSS, VmHWM) after a
// settling time, and ends the program.
//
// Usage: discmenu-help-window-probe [--name TEXT] [--mapped-only] -- CMD ARG...
//   --name TEXT    the window is any whose WM_NAME contains TEXT (for a
//                  program that shows its window from another process, as
//                  wine's start.exe does); otherwise the window whose
//                  _NET_WM_PID is the started process
//   --mapped-only  stop at "mapped" (a window with nothing to draw)
// Prints one line: "<mapped ms> <drawn ms> <cpu ms> <VmRSS KiB> <VmHWM KiB>",
// cpu being the window's process's user+system time when it was drawn;
// "-" for what was not reached. Exits 1 when no window came in 20 s.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kLimit = 20s;
constexpr auto kLookInterval = 2ms;
// After "drawn", before memory is read: the first topic's layout and the
// panels' fill are done.
constexpr auto kSettle = 1s;
// Frames of a window manager lie between the root and a client window.
constexpr int kDepth = 3;
// Windows smaller than this are a program's helpers, not its main window.
constexpr int kMinSide = 150;

struct Found {
    ::Window id;
    pid_t pid;
    int width;
    int height;
};

class XLooks {
public:
    XLooks() : m_display(XOpenDisplay(nullptr)) {
        if (!m_display) throw std::runtime_error("cannot open the display");
        // A window can go between the look that lists it and the one that
        // reads it; such a request's error is ignored, not fatal.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        m_pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
    }
    ~XLooks() { XCloseDisplay(m_display); }

    std::optional<Found> find(pid_t pid, const std::string& name) {
        return walk(DefaultRootWindow(m_display), pid, name, 0);
    }

    // True when the topic band of the window is painted and holds text.
    bool drawn(const Found& window) {
        const int x = window.width * 40 / 100, y = window.height * 8 / 100;
        const int w = window.width * 55 / 100, h = window.height * 52 / 100;
        XImage* image = XGetImage(m_display, window.id, x, y, w, h, AllPlanes, ZPixmap);
        if (!image) return false;
        long light = 0, dark = 0;
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) {
                const unsigned long p = XGetPixel(image, col, row);
                const unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
                if (r > 180 && g > 180 && b > 180) ++light;
                else if (r < 110 && g < 110 && b < 110) ++dark;
            }
        XDestroyImage(image);
        return light * 2 > static_cast<long>(w) * h && dark >= 50;
    }

private:
    pid_t pidOf(::Window window) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        pid_t pid = 0;
        if (XGetWindowProperty(m_display, window, m_pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                               &after, &data) == Success && data) {
            if (count == 1) pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
            XFree(data);
        }
        return pid;
    }

    std::optional<Found> walk(::Window window, pid_t pid, const std::string& name, int depth) {
        XWindowAttributes attributes;
        if (depth > 0 && XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable &&
            attributes.width >= kMinSide && attributes.height >= kMinSide) {
            const pid_t owner = pidOf(window);
            bool match = owner != 0 && owner == pid;
            if (!name.empty()) {
                char* title = nullptr;
                match = XFetchName(m_display, window, &title) && title && std::strstr(title, name.c_str());
                if (title) XFree(title);
            }
            if (match) return Found{window, owner, attributes.width, attributes.height};
        }
        if (depth >= kDepth) return std::nullopt;
        ::Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, window, &root, &parent, &children, &count)) return std::nullopt;
        std::optional<Found> found;
        for (unsigned i = 0; i < count && !found; ++i) found = walk(children[i], pid, name, depth + 1);
        if (children) XFree(children);
        return found;
    }

    Display* m_display;
    Atom m_pidAtom;
};

// The process's user+system time in milliseconds: every live thread's time
// on a CPU, from the scheduler's accounting in nanoseconds.
std::optional<double> cpuMilliseconds(pid_t pid) {
    std::error_code error;
    double ns = 0;
    bool any = false;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        double onCpu = 0;
        if (in >> onCpu) { ns += onCpu; any = true; }
    }
    if (!any) return std::nullopt;
    return ns / 1e6;
}

std::optional<long> statusKiB(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    return std::nullopt;
}

std::string figure(std::optional<double> value) {
    if (!value) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", *value);
    return text;
}

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void end(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(10ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    std::string name;
    bool mappedOnly = false;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--name") == 0 && i + 1 < argc) name = argv[++i];
        else if (std::strcmp(argv[i], "--mapped-only") == 0) mappedOnly = true;
        else { std::fprintf(stderr, "discmenu-help-window-probe: unknown argument %s\n", argv[i]); return 2; }
    }
    if (i + 1 >= argc) {
        std::fprintf(stderr, "usage: discmenu-help-window-probe [--name TEXT] [--mapped-only] -- CMD ARG...\n");
        return 2;
    }
    try {
        XLooks screen;
        const auto start = Clock::now();
        const pid_t child = fork();
        if (child == 0) {
            // The program's output is not the probe's: a program's helpers
            // that outlive it (wine's server) must not hold the probe's
            // standard output open.
            const int null = open("/dev/null", O_RDWR);
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            execvp(argv[i + 1], argv + i + 1);
            std::fprintf(stderr, "discmenu-help-window-probe: %s: %s\n", argv[i + 1], std::strerror(errno));
            _exit(127);
        }
        std::optional<Found> window;
        std::optional<double> mapped, drawn, cpu;
        while (Clock::now() - start < kLimit) {
            if (waitpid(child, nullptr, WNOHANG) == child && name.empty()) break;
            if (!window) window = screen.find(child, name);
            if (window && !mapped) mapped = msBetween(start, Clock::now());
            if (window && (mappedOnly || screen.drawn(*window))) {
                if (!mappedOnly) drawn = msBetween(start, Clock::now());
                cpu = cpuMilliseconds(window->pid ? window->pid : child);
                break;
            }
            std::this_thread::sleep_for(kLookInterval);
        }
        std::optional<long> rss, hwm;
        if (window) {
            std::this_thread::sleep_for(kSettle);
            const pid_t owner = window->pid ? window->pid : child;
            rss = statusKiB(owner, "VmRSS");
            hwm = statusKiB(owner, "VmHWM");
            if (owner != child) kill(owner, SIGTERM);
        }
        end(child);
        std::printf("%s %s %s %s %s\n", figure(mapped).c_str(), figure(drawn).c_str(), figure(cpu).c_str(),
                    rss ? std::to_string(*rss).c_str() : "-", hwm ? std::to_string(*hwm).c_str() : "-");
        return window ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "discmenu-help-window-probe: %s\n", error.what());
        return 2;
    }
}
