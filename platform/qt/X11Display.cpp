/*
 * Puts two questions to the X server with plain xcb. Each opens its own connection and closes it
 * before returning, so neither depends on the other or on an order of calls.
 */
#include "platform/qt/X11Display.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include "platform/qt/DisplayScale.h"

namespace discmenu {

namespace {

// The RESOURCE_MANAGER property of the first screen's root window, or "".
std::string displayResources(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    std::string resources;
    // xcb_connect never returns null: a failed connection is an object in an error state, which
    // still has to be disconnected.
    if (xcb_connection_has_error(connection) == 0) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        // The length counts 4-byte units: 1 << 16 of them let up to 262144 bytes through.
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(connection, 0, screen->root, XCB_ATOM_RESOURCE_MANAGER,
                             XCB_ATOM_STRING, 0, 1 << 16);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection, cookie, nullptr), &std::free);
        // A property that is not set comes back with format 0, and the result stays empty.
        if (reply && reply->format == 8)
            resources.assign(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             std::size_t(xcb_get_property_value_length(reply.get())));
    }
    xcb_disconnect(connection);
    return resources;
}

}  // namespace

std::optional<std::string> displayProblem(std::string_view qtPlatform,
                                          const std::optional<std::string>& display) {
    if (qtPlatform != "xcb") return std::nullopt;
    if (!display || display->empty()) return "no display: DISPLAY is not set";
    xcb_connection_t* connection = xcb_connect(display->c_str(), nullptr);
    // Read before the disconnect, which frees the connection.
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (error != 0) return "cannot open the display \"" + *display + "\"";
    return std::nullopt;
}

std::optional<double> displayXftDpi(const std::string& display) {
    return xftDpiOf(displayResources(display));
}

}  // namespace discmenu
