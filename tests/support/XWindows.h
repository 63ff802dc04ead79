#pragma once
// What the X display shows: top-level windows found by title, where they
// are and what they hold. For tests of the video window; on a connection of
// its own, usable from any one thread.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace discmenu::testing {

class XWindows {
public:
    struct Seen {
        int x = 0, y = 0;           // of the client area on the screen, pixels
        int width = 0, height = 0;  // pixels
        std::vector<std::uint8_t> pixels;  // its contents as the screen shows them
    };

    XWindows() = default;
    ~XWindows();
    XWindows(const XWindows&) = delete;
    XWindows& operator=(const XWindows&) = delete;

    bool connect(const char* display);

    // The first viewable window, at any depth, whose WM_NAME is `title`.
    std::optional<Seen> findByTitle(const std::string& title);

    // Asks the first viewable window whose WM_NAME is `title` to close, as
    // a window manager does for its close button (a WM_DELETE_WINDOW
    // client message). False when there is no such window.
    bool requestClose(const std::string& title);

    int screenWidth() const { return m_screenWidth; }
    int screenHeight() const { return m_screenHeight; }

private:
    std::optional<std::uint32_t> search(std::uint32_t window, const std::string& title, int depth);

    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
};

}  // namespace discmenu::testing
