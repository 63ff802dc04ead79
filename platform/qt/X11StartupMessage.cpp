/*
 * Announces a starting program to the desktop over a short-lived X connection. The message text is
 * built with its values quoted, then cut into 20-byte client messages for the root window of the
 * screen that the display setting selects. A window that is never mapped is named in each piece
 * and ties them together; a final round trip comes before the connection closes.
 */
#include "platform/qt/X11StartupMessage.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace discmenu {

namespace {

// The value a"b becomes "a\"b", so a quote inside it cannot end the field early.
void appendQuoted(std::string& message, std::string_view value) {
    message += '"';
    for (const char c : value) {
        if (c == '"' || c == '\\') message += '\\';
        message += c;
    }
    message += '"';
}

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name) {
    // The length goes along with the name, so the view needs no terminating NUL.
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data());
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

std::string startupNewMessage(std::string_view id, std::string_view name, int screen) {
    std::string message = "new: ID=";
    appendQuoted(message, id);
    message += " NAME=";
    appendQuoted(message, name);
    message += " SCREEN=" + std::to_string(screen);
    return message;
}

bool announceStartup(const std::string& display, std::string_view id, std::string_view name) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display.c_str(), &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // For a display such as :0.1 screenNumber is 1, and one step reaches its root window.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    const xcb_screen_t* screen = screens.data;
    // The messages name a window of the sender's, as the protocol asks.
    const xcb_window_t source = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, source, screen->root, -100, -100, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t begin = atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(connection, "_NET_STARTUP_INFO");

    const std::string message = startupNewMessage(id, name, screenNumber);
    // A 40-character message makes 41 bytes and so three events: 20, 20 and one that holds nothing
    // but the NUL.
    const std::size_t total = message.size() + 1;  // with its NUL
    for (std::size_t at = 0; at < total; at += 20) {
        // Zeroed afresh each time: the copy below leaves out the NUL, which these zeros supply
        // along with the padding.
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = source;
        event.type = at == 0 ? begin : more;
        std::memcpy(event.data.data8, message.data() + at, std::min<std::size_t>(20, message.size() - std::min(at, message.size())));
        xcb_send_event(connection, 0, screen->root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&event));
    }
    xcb_destroy_window(connection, source);
    // Waits until the server has handled all of it, then lets go.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
    return true;
}

}  // namespace discmenu
