#pragma once
// The opening video's window: a top-level X window of its own, sized to the
// video, centred on the screen and titled with the clip's file name, that
// the video sink draws into. It lives on its own X connection, apart from
// the toolkit's, so it shows and plays while the menu's thread waits. It
// cannot be resized; a request to close it is ignored (the clip plays to
// its end); it disappears when the object is destroyed.

#include <memory>
#include <string>

#include "MediaOutputs.h"

struct xcb_connection_t;

namespace discmenu {

class VideoWindow {
public:
    // Opens the display `display` and maps the window. Null, with `failure`
    // set, when the display cannot be reached or the video has no size.
    static std::unique_ptr<VideoWindow> create(const std::string& display,
                                               const VideoFormat& format, std::string& failure);

    ~VideoWindow();
    VideoWindow(const VideoWindow&) = delete;
    VideoWindow& operator=(const VideoWindow&) = delete;

    unsigned long id() const { return m_window; }  // for GstVideoOverlay

private:
    VideoWindow(xcb_connection_t* connection, unsigned int window);

    xcb_connection_t* m_connection;
    unsigned int m_window;
};

}  // namespace discmenu
