// The windows of the test desktop as the X server reports them, read over
// one connection of the test process. The harness looks at the menu's
// windows many times a second while it waits for one to show or go; a
// command-line tool started for each look (xdotool, xwininfo), and the X
// server's work for its walk of the window tree, took about half of the
// processor while the desktop tests ran.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include <xcb/xcb.h>

#include "tests/support/menu/Desktop.h"
#include "tests/support/Poll.h"

namespace discmenu::e2e {

namespace {

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// A reply, or nothing when the server answered with an error (the window
// was destroyed meanwhile: other clients make and drop windows while the
// harness looks).
template <typename Reply>
ReplyPointer<Reply> owned(Reply* reply, xcb_generic_error_t* error) {
    std::free(error);
    return {reply, &std::free};
}

// The connection to the display named by DISPLAY, opened at the first look
// and kept; opened again when DISPLAY names another display or the
// connection has broken.
class XServer {
public:
    static XServer& current() {
        static std::unique_ptr<XServer> server;
        const char* display = std::getenv("DISPLAY");
        const std::string name = display ? display : "";
        if (!server || server->m_name != name || xcb_connection_has_error(server->m_connection.get()))
            server = std::make_unique<XServer>(name);
        return *server;
    }

    explicit XServer(std::string name) : m_name(std::move(name)), m_connection(nullptr, xcb_disconnect) {
        int screenNumber = 0;
        m_connection.reset(xcb_connect(m_name.c_str(), &screenNumber));
        if (xcb_connection_has_error(m_connection.get()))
            throw std::runtime_error("cannot reach the X display \"" + m_name + "\"");
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get()));
        for (int i = 0; i < screenNumber && screen.rem > 0; ++i) xcb_screen_next(&screen);
        m_root = screen.data->root;
        m_pidAtom = atom("_NET_WM_PID");
        m_closeAtom = atom("_NET_CLOSE_WINDOW");
    }

    xcb_connection_t* connection() const { return m_connection.get(); }
    xcb_window_t root() const { return m_root; }
    xcb_atom_t pidAtom() const { return m_pidAtom; }
    xcb_atom_t closeAtom() const { return m_closeAtom; }

    // Throws when the connection broke while the harness waited for replies.
    void check() const {
        if (xcb_connection_has_error(m_connection.get()))
            throw std::runtime_error("the connection to the X display \"" + m_name + "\" broke");
    }

private:
    xcb_atom_t atom(std::string_view name) const {
        const auto reply = owned(
            xcb_intern_atom_reply(m_connection.get(),
                                  xcb_intern_atom(m_connection.get(), 0, static_cast<std::uint16_t>(name.size()),
                                                  name.data()),
                                  nullptr),
            nullptr);
        if (!reply) throw std::runtime_error("the X display \"" + m_name + "\" gave no atom for " + std::string(name));
        return reply->atom;
    }

    std::string m_name;
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> m_connection;
    xcb_window_t m_root = XCB_NONE;
    xcb_atom_t m_pidAtom = XCB_NONE;
    xcb_atom_t m_closeAtom = XCB_NONE;
};

std::string hex(WindowId window) {
    std::ostringstream text;
    text << "0x" << std::hex << window;
    return text.str();
}

// How long a click's release may wait in the server before the harness
// gives up: far beyond any window manager that is merely slow.
constexpr auto kReleaseLimit = std::chrono::seconds(30);

}  // namespace

std::vector<WindowId> windowsOfProcess(pid_t pid, Mapped which) {
    XServer& server = XServer::current();
    xcb_connection_t* const c = server.connection();
    // The tree is read a level at a time, every window of a level asked at
    // once: its children, its _NET_WM_PID and its map state. A window that
    // goes while the harness looks simply has no answer, and neither have
    // its children.
    std::vector<WindowId> found;
    std::vector<xcb_window_t> level{server.root()};
    while (!level.empty()) {
        std::vector<xcb_query_tree_cookie_t> trees;
        std::vector<xcb_get_property_cookie_t> pids;
        std::vector<xcb_get_window_attributes_cookie_t> attributes;
        for (xcb_window_t window : level) {
            trees.push_back(xcb_query_tree(c, window));
            pids.push_back(xcb_get_property(c, 0, window, server.pidAtom(), XCB_ATOM_CARDINAL, 0, 1));
            attributes.push_back(xcb_get_window_attributes(c, window));
        }
        std::vector<xcb_window_t> next;
        for (std::size_t i = 0; i < level.size(); ++i) {
            xcb_generic_error_t* error = nullptr;
            const auto tree = owned(xcb_query_tree_reply(c, trees[i], &error), error);
            error = nullptr;
            const auto owner = owned(xcb_get_property_reply(c, pids[i], &error), error);
            error = nullptr;
            const auto state = owned(xcb_get_window_attributes_reply(c, attributes[i], &error), error);
            if (!tree) continue;
            const bool ours = owner && owner->format == 32 && xcb_get_property_value_length(owner.get()) == 4 &&
                              *static_cast<const std::uint32_t*>(xcb_get_property_value(owner.get())) ==
                                  static_cast<std::uint32_t>(pid);
            const bool shown = state && state->map_state == XCB_MAP_STATE_VIEWABLE;
            if (ours && (which == Mapped::Any || shown)) found.push_back(level[i]);
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            next.insert(next.end(), children, children + xcb_query_tree_children_length(tree.get()));
        }
        server.check();
        level = std::move(next);
    }
    return found;
}

std::optional<WindowFacts> windowFacts(WindowId window) {
    XServer& server = XServer::current();
    xcb_connection_t* const c = server.connection();
    const auto id = static_cast<xcb_window_t>(window);
    const auto attributesCookie = xcb_get_window_attributes(c, id);
    const auto geometryCookie = xcb_get_geometry(c, id);
    xcb_generic_error_t* error = nullptr;
    const auto attributes = owned(xcb_get_window_attributes_reply(c, attributesCookie, &error), error);
    error = nullptr;
    const auto geometry = owned(xcb_get_geometry_reply(c, geometryCookie, &error), error);
    server.check();
    if (!attributes || !geometry) return std::nullopt;  // destroyed meanwhile
    // The outer corner, border included, in root coordinates.
    const auto border = static_cast<std::int16_t>(geometry->border_width);
    error = nullptr;
    const auto corner = owned(
        xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, id, server.root(), static_cast<std::int16_t>(-border),
                                         static_cast<std::int16_t>(-border)),
            &error),
        error);
    server.check();
    if (!corner) return std::nullopt;
    WindowFacts facts;
    facts.id = window;
    facts.mapped = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    facts.overrideRedirect = attributes->override_redirect != 0;
    facts.rect = {corner->dst_x, corner->dst_y, geometry->width, geometry->height};
    return facts;
}

WindowId topLevelOf(WindowId window) {
    XServer& server = XServer::current();
    xcb_connection_t* const c = server.connection();
    for (;;) {
        xcb_generic_error_t* error = nullptr;
        const auto tree =
            owned(xcb_query_tree_reply(c, xcb_query_tree(c, static_cast<xcb_window_t>(window)), &error), error);
        server.check();
        if (!tree) throw std::runtime_error("window " + hex(window) + " is gone: it has no top-level window");
        if (tree->parent == tree->root || tree->parent == XCB_NONE) return window;
        window = tree->parent;
    }
}

void askWindowManagerToClose(WindowId window) {
    XServer& server = XServer::current();
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = static_cast<xcb_window_t>(window);
    request.type = server.closeAtom();
    request.data.data32[0] = XCB_CURRENT_TIME;
    request.data.data32[1] = 2;  // the request comes from a tool acting for the user, as a taskbar's does
    xcb_send_event(server.connection(), 0, server.root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(server.connection());
    server.check();
}

void waitUntilButtonsReleased() {
    constexpr std::uint16_t kButtons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 |
                                       XCB_KEY_BUT_MASK_BUTTON_3 | XCB_KEY_BUT_MASK_BUTTON_4 |
                                       XCB_KEY_BUT_MASK_BUTTON_5;
    XServer& server = XServer::current();
    xcb_connection_t* const c = server.connection();
    const bool released = testing::pollUntil(
        [&] {
            const auto pointer =
                owned(xcb_query_pointer_reply(c, xcb_query_pointer(c, server.root()), nullptr), nullptr);
            if (!pointer) throw std::runtime_error("the X server did not say where the pointer is");
            return (pointer->mask & kButtons) == 0;
        },
        kReleaseLimit, std::chrono::milliseconds(5));
    if (!released)
        throw std::runtime_error("a pointer button was still down " + std::to_string(kReleaseLimit.count()) +
                                 " s after its release was sent: the window manager holds the pointer");
}

}  // namespace discmenu::e2e
