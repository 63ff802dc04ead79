#pragma once
// The opening video's window: a top-level X window of its own, sized to the
// video, centred on the screen and titled with the clip's file name, that
// the video sink draws into. It lives on its own X connection, apart from
// the toolkit's, so it shows and plays while the menu's thread waits. It
// cannot be resized. It appears when mapped, with the video's first frame,
// and disappears when the object is destroyed. The user may close it (its
// close button, or Escape while it has the focus): closeRequested() then
// says so, and the device ends the clip as if it had played to its end.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/media/output/MediaOutputs.h"

struct xcb_connection_t;

namespace discmenu {

class VideoWindow {
public:
    // Opens the display `display` and makes the window, not yet mapped.
    // Null, with `failure` set, when the display cannot be reached, has no
    // screen of the number that `display` names, or the video has no size.
    static std::unique_ptr<VideoWindow> create(const std::string& display,
                                               const VideoFormat& format, std::string& failure);

    ~VideoWindow();
    VideoWindow(const VideoWindow&) = delete;
    VideoWindow& operator=(const VideoWindow&) = delete;

    unsigned long id() const { return m_window; }  // for GstVideoOverlay

    // A picture as the X server lays out an image of the screen's depth at
    // 32 bits a pixel, which is what the sink draws.
    struct Picture {
        const std::uint8_t* pixels;
        int stride;  // bytes from one row to the next
        int width;   // pixels
        int height;  // pixels
    };

    // Shows the window. With a picture of its size (the first frame), that
    // picture becomes its background, so the window appears showing it and
    // never as an empty black rectangle; without one, or on a screen of
    // another layout, it appears black until the sink draws. Safe from any
    // one thread at a time.
    void map(const Picture* first);

    // True once the user has asked to close the window; reads the window's
    // pending events without waiting. Any thread, one at a time.
    bool closeRequested();

private:
    VideoWindow(xcb_connection_t* connection, unsigned int window, int width, int height,
                int depth, unsigned int deleteWindow, unsigned char escape);
    bool setBackground(const Picture& picture);

    xcb_connection_t* m_connection;
    unsigned int m_window;
    int m_width;
    int m_height;
    int m_depth;
    unsigned int m_deleteWindow;  // the WM_DELETE_WINDOW atom
    unsigned char m_escape;       // the key code of Escape; 0 when there is none
    bool m_closeRequested = false;
};

}  // namespace discmenu
