// The "new:" message of startup notification as a client of the display
// reads it: client messages on the root window, reassembled.

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/qt/X11StartupMessage.h"

namespace discmenu {
namespace {

// The rows check the text that startupNewMessage builds, with no display needed. The second test
// opens its own connection to the display, selects events on the root window, calls
// announceStartup and joins the client messages it receives until a piece ends early. The joined
// text must equal what startupNewMessage gives for the same values, so the quoting is checked by
// the rows and the transport by the listener.
struct MessageRow {
    const char* name;
    std::string_view id;
    std::string_view program;
    int screen;
    std::string_view expected;
};
void PrintTo(const MessageRow& row, std::ostream* out) { *out << row.name; }

class StartupNewMessage : public ::testing::TestWithParam<MessageRow> {};

TEST_P(StartupNewMessage, QuotesItsValues) {
    const MessageRow& row = GetParam();
    EXPECT_EQ(startupNewMessage(row.id, row.program, row.screen), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, StartupNewMessage,
    ::testing::Values(
        MessageRow{"Plain", "discmenu-7-1_TIME42", "SETUP.EXE", 0,
                   R"(new: ID="discmenu-7-1_TIME42" NAME="SETUP.EXE" SCREEN=0)"},
        MessageRow{"BlanksQuotesAndBackslashes", "a b", R"(say "hi" \now)", 1,
                   R"(new: ID="a b" NAME="say \"hi\" \\now" SCREEN=1)"}),
    [](const auto& info) { return std::string(info.param.name); });

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// Creates the atom if the display does not have it yet, so the result does not depend on who used
// the name before. The reply is allocated by xcb and freed here; without a reply the result is
// XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A listener on the root window sees the whole message once announceStartup
// returns: one _NET_STARTUP_INFO_BEGIN, then _NET_STARTUP_INFO pieces, up to
// the NUL.
TEST(AnnounceStartup, SendsTheNewMessageOnTheRootWindow) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display (tools/with-desktop)";
    Connection listener(xcb_connect(display, nullptr), &xcb_disconnect);
    // xcb_connect returns a connection object even when it fails, so the error has to be asked
    // for.
    ASSERT_EQ(xcb_connection_has_error(listener.get()), 0);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(listener.get())).data;
    // Startup messages are sent to the root window's PropertyChange listeners, so this mask brings
    // in the client messages too, along with real property changes that the loop skips.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Must come before the announcement, as the server does not keep events for later listeners.
    // The atom lookups that follow wait for replies on this connection, so the mask is in force by
    // then.
    xcb_change_window_attributes(listener.get(), screen->root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t begin = atom(listener.get(), "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(listener.get(), "_NET_STARTUP_INFO");

    const std::string id = "discmenu-4242-1_TIME1234567";
    ASSERT_TRUE(announceStartup(display, id, "SETUP.EXE"));
    // A round trip: whatever the server sent before its reply is queued now.
    std::free(xcb_get_input_focus_reply(listener.get(), xcb_get_input_focus(listener.get()), nullptr));

    std::string message;
    bool begun = false, ended = false;
    int pieces = 0;
    while (!ended) {
        // Polling does not block: a missing piece gives a null event and fails the test instead of
        // hanging it.
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(listener.get()),
                                                                           &std::free);
        ASSERT_TRUE(event) << "the message ended early: " << message;
        // The top bit marks events sent by another client, as these are, and is masked off before
        // the type is compared.
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) continue;
        const auto* piece = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
        if (piece->type != begin && piece->type != more) continue;
        EXPECT_EQ(piece->format, 8);
        // True for the first piece only: a later BEGIN, or a first piece without it, fails.
        EXPECT_EQ(piece->type == begin, !begun) << "piece " << pieces;
        begun = true;
        ++pieces;
        const char* bytes = reinterpret_cast<const char*>(piece->data.data8);
        // A full piece holds 20 bytes and no NUL, so the search is bounded.
        const std::size_t length = strnlen(bytes, 20);
        message.append(bytes, length);
        ended = length < 20;
    }
    EXPECT_EQ(message, startupNewMessage(id, "SETUP.EXE", 0));
    // This message has 63 characters: three full pieces and one of 3, and 63 / 20 + 1 is 4. A
    // length of exactly 60 would also need 4, the last one carrying only the NUL.
    EXPECT_EQ(pieces, static_cast<int>(message.size() / 20 + 1));
}

}  // namespace
}  // namespace discmenu
