#pragma once
// Startup notification: how a started program learns that its first window
// should take the focus (show state 1) although the menu, not the user,
// started it. The windowing layer knows whether the desktop supports it and
// the time of the click that caused the start; this layer only hands the id
// to the program in DESKTOP_STARTUP_ID.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace discmenu {

class StartupNotifier {
public:
    virtual ~StartupNotifier() = default;

    // A fresh id for a program about to start, already announced to the
    // desktop; empty where the desktop does not support startup notification.
    virtual std::string nextStartupId() = 0;

    // Tells the desktop that the program started under `id` is on its way,
    // so that it shows its busy cursor until the program's window is up or
    // its own time-out: for a start that takes long. `name` is what the
    // desktop shows. Does nothing where the desktop has no way to say it.
    virtual void announce(const std::string& id, std::string_view name) { (void)id, (void)name; }
};

// Startup ids for an X server on this machine. Such a server (Xorg, Xvfb
// on Linux) counts its time in milliseconds of the monotonic clock, so an
// id carrying "_TIME<now>" marks the started program's first window as
// newer than the click that started it, and the window manager gives it the
// focus. A start announces itself ("new:", and with it the busy cursor)
// only through announce(), which the windowing layer provides.
class LocalX11StartupIds final : public StartupNotifier {
public:
    // Sends the "new:" message for an id and a name to the display.
    using Announcer = std::function<void(const std::string& id, std::string_view name)>;

    // Null unless `display` (the DISPLAY variable) names a display of this
    // machine: ":0", ":57.0", "unix:0". A remote or forwarded display
    // ("localhost:10.0", "host:0") has a clock of its own. `announcer` may
    // be empty.
    static std::unique_ptr<StartupNotifier> forDisplay(const char* display, Announcer announcer = {});

    // "discmenu-<pid>-<count>_TIME<milliseconds, modulo 2^32>".
    std::string nextStartupId() override;

    void announce(const std::string& id, std::string_view name) override {
        if (m_announcer) m_announcer(id, name);
    }

private:
    unsigned m_count = 0;
    Announcer m_announcer;
};

}  // namespace discmenu
