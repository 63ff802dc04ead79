#pragma once
// Where a device's sound and pictures go: the one seam between the control's
// pipelines and the machine. The real backend (DesktopOutputs) gives the
// desktop's sound server and a window on the X display; the test backend
// (CountingOutputs) gives sinks that keep the clock's pace and count what
// reaches them. Neither knows about files, decoding or the control's
// commands.
//
// Contract for a backend:
// - Both calls come from GStreamer streaming threads, two at once for a
//   video with sound; a backend must be safe for that.
// - A call returns a new sink (in the NULL or READY state) that takes raw
//   audio or raw video, or no sink and the reason.
//   It must not block for long: no probing of outputs that may stall.
// - `hold` keeps alive whatever the sink draws on (the video window). The
//   device drops it only after the sink has stopped and been freed.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/media/GstHandles.h"

namespace discmenu {

struct VideoFormat {
    std::string title;  // the clip's file name
    int width = 0;      // pixels
    int height = 0;     // pixels
};

struct Output {
    ElementPtr sink;             // null when there is none
    std::shared_ptr<void> hold;  // may be null
    std::string failure;         // why there is no sink; empty when there is
    // True once the user has closed what the sink draws on (the video
    // window): the clip then ends as if played to its end. May be null.
    // Called from the device's thread, never from a streaming thread.
    std::function<bool()> closedByUser = {};
    // How long after its sink has drained (played, by the sink's clock, the
    // last sample) the end may still be on its way out of the machine: a
    // waited "play" returns only that much later, so that the "close" which
    // follows at once, and stops the stream, takes none of it back.
    std::chrono::milliseconds tail{0};
};

class MediaOutputs {
public:
    virtual ~MediaOutputs() = default;

    virtual Output makeAudioOutput() = 0;
    virtual Output makeVideoOutput(const VideoFormat& format) = 0;
};

}  // namespace discmenu
