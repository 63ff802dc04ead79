/*
 * Asks the X server about windows over one xcb connection. connect must have succeeded first,
 * since it sets the connection and the root window where each search starts. findByTitle and
 * requestClose pick their window with the same recursive search, then query it or send it an
 * event. Each query waits for its reply at once, and one that fails, as when a window has just
 * gone, comes back as a null reply.
 */
#include "tests/support/XWindows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace discmenu::testing {

namespace {

// xcb allocates replies with malloc and leaves them to the caller, so they go back through free,
// not delete.
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

}  // namespace

XWindows::~XWindows() {
    if (m_connection != nullptr) xcb_disconnect(m_connection);
}

bool XWindows::connect(const char* display) {
    int screenNumber = 0;
    m_connection = xcb_connect(display, &screenNumber);
    // xcb_connect returns an object even when it fails, never null. It stays in m_connection, so
    // the destructor releases it in that case too.
    if (xcb_connection_has_error(m_connection) != 0) return false;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // A display of ":0.1" gives screen number 1, so the iterator takes one step from the first
    // screen.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    m_root = screens.data->root;
    m_screenWidth = screens.data->width_in_pixels;
    m_screenHeight = screens.data->height_in_pixels;
    return true;
}

std::optional<std::uint32_t> XWindows::search(std::uint32_t window, const std::string& title,
                                              int depth) {
    // The length counts 4-byte units, so up to 1024 bytes of the name are read. A name stored with
    // a type other than STRING comes back empty and cannot match a non-empty title.
    auto name = owned(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 256),
        nullptr));
    if (name && std::string(static_cast<const char*>(xcb_get_property_value(name.get())),
                            std::size_t(xcb_get_property_value_length(name.get()))) == title) {
        auto attributes = owned(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
        // A window with the right name that is not viewable does not end the search; its children
        // are looked at next.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE) return window;
    }
    // Both callers pass 3, so the search covers the root and three levels below it, which reaches
    // a client window inside a window manager's frame.
    if (depth == 0) return std::nullopt;
    auto tree = owned(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
    if (!tree) return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (auto found = search(children[i], title, depth - 1)) return found;
    }
    return std::nullopt;
}

std::optional<XWindows::Seen> XWindows::findByTitle(const std::string& title) {
    const auto window = search(m_root, title, 3);
    if (!window) return std::nullopt;
    auto geometry = owned(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, *window), nullptr));
    // The geometry's own x and y are relative to the parent, which may be a frame. Translating the
    // window's (0, 0) to the root gives its place on the screen.
    auto place = owned(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, *window, m_root, 0, 0), nullptr));
    if (!geometry || !place) return std::nullopt;
    Seen seen{place->dst_x, place->dst_y, geometry->width, geometry->height, {}};
    auto image = owned(xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, *window, 0, 0, geometry->width,
                      geometry->height, ~0u),
        nullptr));
    // A refused image still leaves a result with place and size; only `pixels` stays empty.
    if (image) {
        const std::uint8_t* data = xcb_get_image_data(image.get());
        seen.pixels.assign(data, data + xcb_get_image_data_length(image.get()));
    }
    return seen;
}

bool XWindows::requestClose(const std::string& title) {
    const auto window = search(m_root, title, 3);
    if (!window) return false;
    const auto atom = [this](std::string_view name) {
        auto reply = owned(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(name.size()), name.data()),
            nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = *window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    xcb_send_event(m_connection, 0, *window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    // No reply is awaited here, so without the flush the event could stay in xcb's buffer.
    xcb_flush(m_connection);
    return true;
}

}  // namespace discmenu::testing
