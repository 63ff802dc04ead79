#pragma once
// Startup notification: how a started program learns that its first window
// should take the focus (show state 1) although the menu, not the user,
// started it. The windowing layer knows whether the desktop supports it and
// the time of the click that caused the start; this layer only hands the id
// to the program in DESKTOP_STARTUP_ID.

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
};

// Startup ids for an X server on this machine. Such a server (Xorg, Xvfb
// on Linux) counts its time in milliseconds of the monotonic clock, so an
// id carrying "_TIME<now>" marks the started program's first window as
// newer than the click that started it, and the window manager gives it the
// focus. No "new:" message is sent, so no busy cursor is shown.
class LocalX11StartupIds final : public StartupNotifier {
public:
    // Null unless `display` (the DISPLAY variable) names a display of this
    // machine: ":0", ":57.0", "unix:0". A remote or forwarded display
    // ("localhost:10.0", "host:0") has a clock of its own.
    static std::unique_ptr<StartupNotifier> forDisplay(const char* display);

    // "discmenu-<pid>-<count>_TIME<milliseconds, modulo 2^32>".
    std::string nextStartupId() override;

private:
    unsigned m_count = 0;
};

}  // namespace discmenu
