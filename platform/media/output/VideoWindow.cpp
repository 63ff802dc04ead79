/*
 * Makes, shows and removes an X11 window through plain xcb calls. create() checks its input, opens
 * a connection, centres the window and sets its properties, then hands connection and window to a
 * VideoWindow, which owns both until its destructor. map() may first install a picture as the
 * background and then shows the window, while closeRequested() drains the event queue and
 * remembers a wish to close. These methods share the one connection, and xcb buffers its requests,
 * so code that awaits no reply has to flush.
 */
#include "platform/media/output/VideoWindow.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace discmenu {

namespace {

// ICCCM WM_SIZE_HINTS flags.
constexpr std::uint32_t kUserPosition = 1u << 0;
constexpr std::uint32_t kUserSize = 1u << 1;
constexpr std::uint32_t kProgramPosition = 1u << 2;
constexpr std::uint32_t kProgramSize = 1u << 3;
constexpr std::uint32_t kMinSize = 1u << 4;
constexpr std::uint32_t kMaxSize = 1u << 5;

// Waits for the server's reply, so each call costs a round trip. The 0 for only_if_exists makes
// the server create an atom that is not there yet; XCB_ATOM_NONE therefore means that the request
// itself failed, for instance on a broken connection. The reply is allocated by xcb and freed
// here.
xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(name.size()), name.data()),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// Format 8 means the data is counted in bytes, so the length passed is the text's size and
// embedded NUL bytes are kept, which WM_CLASS relies on.
void setText(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
             xcb_atom_t type, std::string_view text) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                        std::uint32_t(text.size()), text.data());
}

// Fixed size at a fixed place: the window manager keeps both.
void setSizeHints(xcb_connection_t* connection, xcb_window_t window, int x, int y, int width,
                  int height) {
    // WM_SIZE_HINTS is an array of 18 words of 32 bits. The words left at zero are ignored,
    // because their flags are not set in word 0.
    std::array<std::uint32_t, 18> hints{};
    hints[0] = kUserPosition | kUserSize | kProgramPosition | kProgramSize | kMinSize | kMaxSize;
    hints[1] = std::uint32_t(x);
    hints[2] = std::uint32_t(y);
    // Words 3, 5 and 7 are the width, minimum width and maximum width; 4, 6 and 8 are the same for
    // the height. With minimum and maximum equal, say 640 and 640, there is no range left to
    // resize in.
    hints[3] = hints[5] = hints[7] = std::uint32_t(width);
    hints[4] = hints[6] = hints[8] = std::uint32_t(height);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, std::uint32_t(hints.size()), hints.data());
}

// The key code that types Escape in the display's keyboard map, or 0.
std::uint8_t escapeKeyCode(xcb_connection_t* connection) {
    constexpr xcb_keysym_t kEscape = 0xFF1B;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // Both ends of the range count, hence the + 1: key codes 8 to 255 give 248, which still fits
    // the request's 8-bit count.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, std::uint8_t(count)),
        nullptr);
    if (reply == nullptr) return 0;
    std::uint8_t found = 0;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
    const int perCode = reply->keysyms_per_keycode;
    for (int code = 0; code < count && found == 0 && perCode > 0; ++code) {
        for (int i = 0; i < perCode; ++i) {
            // The reply is a flat table with perCode symbols for each key code, starting at
            // min_keycode. With min_keycode 8 and perCode 7, index 1 covers symbols 7 to 13 and
            // stands for key code 9. All columns are searched, so Escape is also found on a
            // shifted level, and the outer loop stops at the first key that has it.
            if (symbols[code * perCode + i] == kEscape) found = std::uint8_t(setup->min_keycode + code);
        }
    }
    free(reply);
    return found;
}

}  // namespace

// Each early return after xcb_connect has to disconnect by itself, since no VideoWindow exists yet
// to do so.
std::unique_ptr<VideoWindow> VideoWindow::create(const std::string& display,
                                                 const VideoFormat& format, std::string& failure) {
    if (display.empty()) {
        failure = "no display: DISPLAY is not set";
        return nullptr;
    }
    // X positions are signed 16-bit numbers, so the upper limit of 32767 keeps the later narrowing
    // casts exact, including the row offsets in setBackground().
    if (format.width <= 0 || format.height <= 0 || format.width > 0x7FFF ||
        format.height > 0x7FFF) {
        failure = "the video has no usable picture size";
        return nullptr;
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display.c_str(), &screenNumber);
    // xcb_connect returns an object even when it fails, so the error is asked for separately and
    // the failed connection must still be released.
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        failure = "cannot open the display \"" + display + "\"";
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Before any step, rem holds the total number of screens, so this check keeps the loop below
    // from walking past the last one.
    if (screenNumber < 0 || screenNumber >= screens.rem) {
        xcb_disconnect(connection);
        failure = "the display \"" + display + "\" has no screen " + std::to_string(screenNumber);
        return nullptr;
    }
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    const xcb_screen_t& screen = *screens.data;

    // A 640 x 480 video on a 1920 x 1080 screen lands at 640, 300. A video larger than the screen
    // would get a negative offset; it is held at 0 so that its top left corner stays visible.
    const int x = std::max(0, (int(screen.width_in_pixels) - format.width) / 2);
    const int y = std::max(0, (int(screen.height_in_pixels) - format.height) / 2);
    const xcb_window_t window = xcb_generate_id(connection);
    // The values must follow the order of the mask bits, lowest first: the background pixel, then
    // the event mask. Key presses have to be selected here for closeRequested() to see Escape;
    // client messages from the window manager arrive without being selected.
    const std::uint32_t values[] = {screen.black_pixel, XCB_EVENT_MASK_KEY_PRESS};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen.root, std::int16_t(x),
                      std::int16_t(y), std::uint16_t(format.width), std::uint16_t(format.height),
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);

    setText(connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, format.title);
    setText(connection, window, atomNamed(connection, "_NET_WM_NAME"),
            atomNamed(connection, "UTF8_STRING"), format.title);
    // WM_CLASS holds two NUL-terminated strings, instance and class: 9 bytes each, 18 together.
    // The length is given because a string_view made from the literal alone would end at the first
    // NUL.
    setText(connection, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING,
            std::string_view("discmenu\0discmenu\0", 18));
    setSizeHints(connection, window, x, y, format.width, format.height);
    // With WM_DELETE_WINDOW the window manager asks instead of cutting the
    // connection, which would leave the sink drawing into a dead window; the
    // device then ends the clip and destroys the window itself.
    const xcb_atom_t deleteWindow = atomNamed(connection, "WM_DELETE_WINDOW");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window,
                        atomNamed(connection, "WM_PROTOCOLS"), XCB_ATOM_ATOM, 32, 1,
                        &deleteWindow);

    const std::uint8_t escape = escapeKeyCode(connection);

    xcb_flush(connection);
    // The constructor is private, so make_unique cannot reach it. The depth passed on is the
    // root's, which the window took over through XCB_COPY_FROM_PARENT.
    return std::unique_ptr<VideoWindow>(new VideoWindow(connection, window, format.width,
                                                        format.height, screen.root_depth,
                                                        deleteWindow, escape));
}

VideoWindow::VideoWindow(xcb_connection_t* connection, unsigned int window, int width, int height,
                         int depth, unsigned int deleteWindow, unsigned char escape)
    : m_connection(connection),
      m_window(window),
      m_width(width),
      m_height(height),
      m_depth(depth),
      m_deleteWindow(deleteWindow),
      m_escape(escape) {}

// The background has to be in place before the window is mapped, because the server paints it at
// that moment. A picture that setBackground() turns down is no failure: the window then comes up
// with its black background pixel.
void VideoWindow::map(const Picture* first) {
    if (first != nullptr) setBackground(*first);
    xcb_map_window(m_connection, m_window);
    xcb_flush(m_connection);
}

// Uploads the picture into a server-side pixmap and makes that the window's background. Returns
// false, with nothing changed, when the size differs, since the copy below reads m_width by
// m_height pixels, or when the server does not store this depth at 32 bits a pixel.
bool VideoWindow::setBackground(const Picture& picture) {
    if (picture.width != m_width || picture.height != m_height) return false;
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    bool fourBytes = false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem > 0;
         xcb_format_next(&formats)) {
        if (formats.data->depth == m_depth) fourBytes = formats.data->bits_per_pixel == 32;
    }
    if (!fourBytes) return false;

    const xcb_pixmap_t pixmap = xcb_generate_id(m_connection);
    xcb_create_pixmap(m_connection, std::uint8_t(m_depth), pixmap, m_window, std::uint16_t(m_width),
                      std::uint16_t(m_height));
    const xcb_gcontext_t gc = xcb_generate_id(m_connection);
    // A graphics context fits only drawables of the same root and depth, so it is made for the
    // pixmap; the empty mask leaves every setting at its default.
    xcb_create_gc(m_connection, gc, pixmap, 0, nullptr);
    // In strips that each fit one request.
    const std::size_t rowBytes = std::size_t(m_width) * 4;
    // The limit comes in units of four bytes. With 65535 units, or 262140 bytes, and a 640 pixel
    // row of 2560 bytes, 64 bytes are set aside for the request header and 102 rows fit; a height
    // of 480 then takes four strips of 102 rows and one of 72.
    const std::size_t requestBytes = std::size_t(xcb_get_maximum_request_length(m_connection)) * 4;
    const int rowsPerStrip = int(std::max<std::size_t>(1, (requestBytes - 64) / rowBytes));
    std::vector<std::uint8_t> strip;
    for (int top = 0; top < m_height; top += rowsPerStrip) {
        const int rows = std::min(rowsPerStrip, m_height - top);
        strip.resize(rowBytes * std::size_t(rows));
        for (int row = 0; row < rows; ++row) {
            // Rows in the picture lie stride bytes apart and may carry padding; the strip holds
            // them packed, as the image request expects.
            const std::uint8_t* from = picture.pixels + std::ptrdiff_t(top + row) * picture.stride;
            std::copy(from, from + rowBytes, strip.begin() + std::ptrdiff_t(rowBytes) * row);
        }
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, std::uint16_t(m_width),
                      std::uint16_t(rows), 0, std::int16_t(top), 0, std::uint8_t(m_depth),
                      std::uint32_t(strip.size()), strip.data());
    }
    // The window keeps the pixmap as its background after both are freed.
    xcb_change_window_attributes(m_connection, m_window, XCB_CW_BACK_PIXMAP, &pixmap);
    xcb_free_gc(m_connection, gc);
    xcb_free_pixmap(m_connection, pixmap);
    return true;
}

// Empties the whole queue even after a wish to close is found, and frees each event, which xcb
// hands over to the caller. The answer is kept in m_closeRequested, so once true it stays true in
// later calls.
bool VideoWindow::closeRequested() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        // The top bit marks events sent by another client, as the window manager's messages are:
        // type 33 arrives as 161, and the mask turns it back into 33.
        const std::uint8_t type = event->response_type & 0x7F;
        if (type == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (message->format == 32 && message->data.data32[0] == m_deleteWindow)
                m_closeRequested = true;
        } else if (type == XCB_KEY_PRESS) {
            const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
            if (m_escape != 0 && key->detail == m_escape) m_closeRequested = true;
        }
        free(event);
    }
    return m_closeRequested;
}

VideoWindow::~VideoWindow() {
    xcb_destroy_window(m_connection, m_window);
    // A round trip: the server has taken the window off the screen before
    // this returns, so no other client still finds it after "close".
    free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    xcb_disconnect(m_connection);
}

}  // namespace discmenu
