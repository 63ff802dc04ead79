#pragma once
// What the menu sets in its own environment for Qt, before Qt starts: the
// one place where the menu writes its environment. Qt reads these variables
// itself when it starts, so they cannot be handed to it as values. The
// programs the menu starts get the environment it was started with
// (Settings::environment), never these.
//
// - The platform: the menu's windows and the opening video's X window
//   belong together, so the menu asks for X11 (XWayland on a Wayland
//   desktop) unless the user chose a platform.
// - The scale: the menu draws at a whole multiple of its designed size
//   (DisplayScale.h), with Qt's own fractional scaling switched off.
// - The session bus: set aside when the session has none (SessionBus.h).
// GStreamer needs nothing from the environment.

#include <optional>
#include <string>

#include "startup/Settings.h"

namespace discmenu {

struct ToolkitEnvironment {
    std::string qtPlatform;  // the platform Qt will use
    bool platformChosen = false;  // the menu chose it: QT_QPA_PLATFORM is to be set
    int scale = 1;           // the whole scale, at least 1
    std::optional<std::string> sessionBusAddress;  // set DBUS_SESSION_BUS_ADDRESS to this
};

// The platform Qt will use: the user's choice, else "xcb".
std::string qtPlatformFor(const Settings& settings);

// Decides every setting. `xftDpi`: the X display's Xft.dpi, when Qt draws
// on X and the resources set it (displayXftDpi, X11Display.h).
ToolkitEnvironment toolkitEnvironmentFor(const Settings& settings, std::optional<double> xftDpi);

// Writes the settings into this process's environment. Call before any
// thread starts and before the application object exists.
void applyToolkitEnvironment(const ToolkitEnvironment& toolkit);

}  // namespace discmenu
