#include "platform/media/output/DesktopOutputs.h"

#include <gst/video/video.h>
#include <gst/video/videooverlay.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/media/GstHandles.h"
#include "platform/media/output/SoundServer.h"
#include "platform/media/output/VideoWindow.h"

namespace discmenu {

namespace {

// pulsesink's buffering, which sets how long the sound server holds a
// clip's end after GStreamer counts it as played. pulsesink asks for a
// stream of buffer-time, refilled in requests of latency-time, and the
// server gives its sink about half of the rest as latency. When the stream
// stops ("close", right after the drain) the server takes back whatever of
// it the sink had rendered and not yet played out. On a sink that renders
// ahead in blocks (a PulseAudio null sink, whose monitor is what the server
// plays) that was the clip's end: with pulsesink's defaults (200 ms, 10 ms)
// the last 60 to 70 ms were never heard, whatever the clip's format and
// rate, and paplay and gst-play-1.0 lose as much there. So the stream is
// kept short, and a waited play waits its end out for the most the server
// can still hold of it (Output::tail): the buffer less two requests. That
// was measured to be enough with buffers of 60, 80 and 200 ms, where 20 ms
// at 60 ms and 40 ms at 80 ms were too little. A waited clip holds its
// caller that much beyond its length; 80 ms still leaves the decoder most
// of a tenth of a second of slack on a loaded machine before the server
// runs dry.
constexpr std::chrono::microseconds kServerBuffer{80'000};  // pulsesink buffer-time
constexpr std::chrono::microseconds kServerRequest{10'000};  // pulsesink latency-time
constexpr std::chrono::milliseconds kServerTail =
    std::chrono::duration_cast<std::chrono::milliseconds>(kServerBuffer - 2 * kServerRequest);

// Brings a new sink to READY, where it opens its device. Returns why it
// could not, or an empty text; on failure the sink is back in NULL.
std::string openSink(GstElement* sink) {
    BusPtr bus(gst_bus_new());
    gst_element_set_bus(sink, bus.get());
    std::string reason;
    if (gst_element_set_state(sink, GST_STATE_READY) == GST_STATE_CHANGE_FAILURE) {
        reason = "cannot be opened";
        if (MessagePtr message{gst_bus_pop_filtered(bus.get(), GST_MESSAGE_ERROR)}) {
            GError* raw = nullptr;
            gst_message_parse_error(message.get(), &raw, nullptr);
            ErrorPtr error(raw);
            if (error && error->message != nullptr) reason = error->message;
        }
        gst_element_set_state(sink, GST_STATE_NULL);
    }
    gst_element_set_bus(sink, nullptr);
    return reason;
}

// A new sink from `factory` with string properties set, opened; or the reason.
Output openedSink(const char* factory,
                  std::initializer_list<std::pair<const char*, std::string>> properties) {
    ElementPtr sink = adoptElement(gst_element_factory_make(factory, nullptr));
    if (!sink) return {nullptr, nullptr, std::string(factory) + " is missing"};
    for (const auto& [name, value] : properties) {
        if (!value.empty()) g_object_set(sink.get(), name, value.c_str(), nullptr);
    }
    const std::string reason = openSink(sink.get());
    if (!reason.empty()) return {nullptr, nullptr, std::string(factory) + ": " + reason};
    return {std::move(sink), nullptr, {}};
}

// Maps the video window when the first frame reaches its sink (the frame
// the device holds once open), with that frame as the window's background:
// the window appears showing the video, not black until the sink has drawn.
GstPadProbeReturn mapWithFirstFrame(GstPad* pad, GstPadProbeInfo* info, gpointer data) {
    auto& window = *static_cast<VideoWindow*>(data);
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    CapsPtr caps(gst_pad_get_current_caps(pad));
    GstVideoInfo video;
    GstVideoFrame frame;
    if (buffer != nullptr && caps && gst_video_info_from_caps(&video, caps.get()) &&
        GST_VIDEO_INFO_N_PLANES(&video) == 1 && GST_VIDEO_INFO_COMP_PSTRIDE(&video, 0) == 4 &&
        gst_video_frame_map(&frame, &video, buffer, GST_MAP_READ)) {
        const VideoWindow::Picture first{
            static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0)),
            GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0), GST_VIDEO_INFO_WIDTH(&video),
            GST_VIDEO_INFO_HEIGHT(&video)};
        window.map(&first);
        gst_video_frame_unmap(&frame);
    } else {
        window.map(nullptr);
    }
    return GST_PAD_PROBE_REMOVE;
}

// `sink` behind a nearest-neighbour enlargement to `shown`: a bin whose
// "sink" pad takes raw video of any size.
Output enlargedPixelForPixel(ElementPtr sink, const VideoFormat& shown) {
    ElementPtr bin = adoptElement(gst_bin_new(nullptr));
    GstElement* scale = gst_element_factory_make("videoscale", nullptr);
    GstElement* size = gst_element_factory_make("capsfilter", nullptr);
    if (scale == nullptr || size == nullptr) {
        if (scale != nullptr) gst_object_unref(gst_object_ref_sink(scale));
        if (size != nullptr) gst_object_unref(gst_object_ref_sink(size));
        return {nullptr, nullptr, "no video output: videoscale is missing"};
    }
    gst_util_set_object_arg(G_OBJECT(scale), "method", "nearest-neighbour");
    CapsPtr caps(gst_caps_new_simple("video/x-raw", "width", G_TYPE_INT, shown.width, "height",
                                     G_TYPE_INT, shown.height, "pixel-aspect-ratio",
                                     GST_TYPE_FRACTION, 1, 1, nullptr));
    g_object_set(size, "caps", caps.get(), nullptr);
    gst_bin_add_many(GST_BIN(bin.get()), scale, size, sink.get(), nullptr);
    gst_element_link_many(scale, size, sink.get(), nullptr);
    PadPtr input(gst_element_get_static_pad(scale, "sink"));
    gst_element_add_pad(bin.get(), gst_ghost_pad_new("sink", input.get()));
    return {std::move(bin), nullptr, {}};
}

}  // namespace

DesktopOutputs::DesktopOutputs(DesktopSettings settings) : m_settings(std::move(settings)) {}

Output DesktopOutputs::makeAudioOutput() {
    using Outcome = SoundServerAnswer::Outcome;
    const SoundServerAnswer found = findSoundServer(m_settings.pulseServer, m_settings.runtimeDirectory);
    // A server that does not answer is no reason to try ALSA: its default
    // device most likely leads to this same server.
    if (found.outcome == Outcome::Silent)
        return {nullptr, nullptr, "no sound output: PulseAudio server " + found.server + ": " + found.reason};
    std::string pulseFailure = found.reason;
    if (found.outcome == Outcome::Answered) {
        Output pulse = openedSink("pulsesink", {{"server", found.server}, {"device", m_settings.pulseDevice}});
        if (pulse.sink) {
            g_object_set(pulse.sink.get(), "buffer-time", gint64(kServerBuffer.count()),
                         "latency-time", gint64(kServerRequest.count()), nullptr);
            pulse.tail = kServerTail;
            return pulse;
        }
        pulseFailure = pulse.failure;
    }
    Output alsa = openedSink("alsasink", {{"device", m_settings.alsaDevice}});
    if (alsa.sink) return alsa;
    return {nullptr, nullptr, "no sound output: " + pulseFailure + "; " + alsa.failure};
}

Output DesktopOutputs::makeVideoOutput(const VideoFormat& format) {
    std::string failure;
    VideoFormat shown = format;
    shown.width *= m_settings.scale;
    shown.height *= m_settings.scale;
    std::shared_ptr<VideoWindow> window = VideoWindow::create(m_settings.display, shown, failure);
    if (!window) return {nullptr, nullptr, "no video output: " + failure};
    Output sink = openedSink("ximagesink", {{"display", m_settings.display}});
    if (!sink.sink) return {nullptr, nullptr, "no video output: " + sink.failure};
    gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(sink.sink.get()), window->id());
    // The window outlives the sink and with it the probe (see MediaOutputs.h).
    if (PadPtr pad{gst_element_get_static_pad(sink.sink.get(), "sink")})
        gst_pad_add_probe(pad.get(), GST_PAD_PROBE_TYPE_BUFFER, mapWithFirstFrame, window.get(), nullptr);
    else
        window->map(nullptr);
    if (m_settings.scale > 1) sink = enlargedPixelForPixel(std::move(sink.sink), shown);
    if (!sink.sink) return sink;
    sink.closedByUser = [weak = std::weak_ptr<VideoWindow>(window)] {
        const std::shared_ptr<VideoWindow> open = weak.lock();
        return open && open->closeRequested();
    };
    sink.hold = std::move(window);
    return sink;
}

}  // namespace discmenu
