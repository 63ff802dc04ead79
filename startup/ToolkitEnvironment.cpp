/*
 * Decides Qt's settings in one step and writes them in another. toolkitEnvironmentFor only
 * computes a value from the settings, and applyToolkitEnvironment puts that value into the process
 * environment, so nothing changes until the second call.
 */
#include "startup/ToolkitEnvironment.h"

#include <cstdlib>

#include "platform/qt/DisplayScale.h"
#include "platform/qt/SessionBus.h"

namespace discmenu {

namespace {

constexpr const char* kX11Platform = "xcb";

// The view borrows the string inside `value`, so it must not outlive the settings it came from.
std::optional<std::string_view> view(const std::optional<std::string>& value) {
    return value ? std::optional<std::string_view>(*value) : std::nullopt;
}

}  // namespace

std::string qtPlatformFor(const Settings& settings) {
    return settings.qtPlatform.value_or(kX11Platform);
}

ToolkitEnvironment toolkitEnvironmentFor(const Settings& settings, std::optional<double> xftDpi) {
    ToolkitEnvironment toolkit;
    toolkit.qtPlatform = qtPlatformFor(settings);
    toolkit.platformChosen = !settings.qtPlatform.has_value();
    // The DPI counts only when the platform is exactly "xcb"; for another one, such as "wayland",
    // it is dropped even if the caller passed it.
    toolkit.scale = wholeScale(view(settings.scaleFactor),
                               toolkit.qtPlatform == kX11Platform ? xftDpi : std::nullopt);
    toolkit.sessionBusAddress =
        sessionBusSetting(view(settings.sessionBusAddress), view(settings.runtimeDirectory));
    return toolkit;
}

void applyToolkitEnvironment(const ToolkitEnvironment& toolkit) {
    // The final 1 allows overwriting. An empty QT_QPA_PLATFORM is read as none given, and without
    // overwriting that empty value would stay.
    if (toolkit.platformChosen) ::setenv("QT_QPA_PLATFORM", toolkit.qtPlatform.c_str(), 1);
    // Qt would otherwise also scale by Xft.dpi and by per-screen factors,
    // fractionally and on top of the whole scale.
    ::setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    ::unsetenv("QT_SCREEN_SCALE_FACTORS");
    ::setenv("QT_SCALE_FACTOR", std::to_string(toolkit.scale).c_str(), 1);
    if (toolkit.sessionBusAddress)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", toolkit.sessionBusAddress->c_str(), 1);
}

}  // namespace discmenu
