#include "DisplayScale.h"

#include <QByteArray>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace discmenu {

namespace {

constexpr double kDesignedDpi = 96;

std::optional<double> positiveNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || !(value > 0) || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The RESOURCE_MANAGER property of the first screen's root window, or "".
std::string displayResources() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    std::string resources;
    if (xcb_connection_has_error(connection) == 0) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(connection, 0, screen->root, XCB_ATOM_RESOURCE_MANAGER,
                             XCB_ATOM_STRING, 0, 1 << 16);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection, cookie, nullptr), &std::free);
        if (reply && reply->format == 8)
            resources.assign(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             std::size_t(xcb_get_property_value_length(reply.get())));
    }
    xcb_disconnect(connection);
    return resources;
}

}  // namespace

int wholeScale(std::optional<std::string_view> scaleFactorSetting, std::optional<double> xftDpi) {
    if (scaleFactorSetting) {
        if (const auto factor = positiveNumber(*scaleFactorSetting))
            return std::max(1, int(std::floor(*factor)));
    }
    if (xftDpi) return std::max(1, int(std::floor(*xftDpi / kDesignedDpi)));
    return 1;
}

std::optional<double> xftDpiOf(std::string_view resources) {
    constexpr std::string_view kName = "Xft.dpi:";
    for (std::size_t start = 0; start < resources.size();) {
        std::size_t end = resources.find('\n', start);
        if (end == std::string_view::npos) end = resources.size();
        const std::string_view line = resources.substr(start, end - start);
        if (line.starts_with(kName)) return positiveNumber(line.substr(kName.size()));
        start = end + 1;
    }
    return std::nullopt;
}

void preferX11Platform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
}

int applyWholeScale() {
    std::optional<std::string> setting;
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        setting = qgetenv("QT_SCALE_FACTOR").toStdString();
    const std::optional<double> dpi =
        qgetenv("QT_QPA_PLATFORM") == "xcb" ? xftDpiOf(displayResources()) : std::nullopt;
    const int scale = wholeScale(setting, dpi);
    // Qt would otherwise also scale by Xft.dpi and by per-screen factors,
    // fractionally and on top of the whole scale.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    return scale;
}

}  // namespace discmenu
