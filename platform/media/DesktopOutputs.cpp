/*
 * Makes the sound and picture sinks that a media pipeline ends in, opening each one's device first
 * so that a failure shows before the sink is linked. Settings read from the environment choose the
 * server and display. Both make functions go through the same helper, which creates, configures
 * and opens a sink. Failure travels as text in an Output without a sink, and the caller tests the
 * sink to tell the two apart.
 */
#include "DesktopOutputs.h"

#include <gst/video/videooverlay.h>

#include <cstdlib>

#include "GstHandles.h"
#include "SoundServer.h"
#include "SoundServerHandshake.h"
#include "VideoWindow.h"

namespace discmenu {

namespace {

// An unset variable and an empty one both come back as an empty text, since std::string cannot be
// built from null.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Brings a new sink to READY, where it opens its device. Returns why it
// could not, or an empty text; on failure the sink is back in NULL.
std::string openSink(GstElement* sink) {
    // A sink outside a pipeline has no bus and its error message would be dropped, so a private
    // one catches it.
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
        // GStreamer requires an element to be in NULL before its last reference goes.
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
        // An empty value leaves the property alone, so the sink's own default applies.
        if (!value.empty()) g_object_set(sink.get(), name, value.c_str(), nullptr);
    }
    const std::string reason = openSink(sink.get());
    if (!reason.empty()) return {nullptr, nullptr, std::string(factory) + ": " + reason};
    return {std::move(sink), nullptr, {}};
}

}  // namespace

// The pulseDevice and alsaDevice settings are not read here and keep their initial values.
DesktopSettings DesktopSettings::fromEnvironment() {
    DesktopSettings settings;
    settings.display = environment("DISPLAY");
    settings.pulseServer = environment("PULSE_SERVER");
    settings.runtimeDirectory = environment("XDG_RUNTIME_DIR");
    return settings;
}

DesktopOutputs::DesktopOutputs(DesktopSettings settings) : m_settings(std::move(settings)) {}

Output DesktopOutputs::makeAudioOutput() {
    // Stands when no server is found, and gives way to pulsesink's own reason if that sink fails.
    // Without a server or the ALSA plugin the result reads "no sound output: no PulseAudio server
    // answers; alsasink is missing".
    std::string pulseFailure = "no PulseAudio server answers";
    if (auto server = answeringSoundServer(m_settings.pulseServer, m_settings.runtimeDirectory)) {
        // A server that does not answer is no reason to try ALSA: its
        // default device most likely leads to this same server.
        if (const std::string silent = soundServerHandshake(*server); !silent.empty())
            return {nullptr, nullptr, "no sound output: PulseAudio server " + *server + ": " + silent};
        Output pulse = openedSink("pulsesink", {{"server", *server}, {"device", m_settings.pulseDevice}});
        if (pulse.sink) return pulse;
        pulseFailure = pulse.failure;
    }
    Output alsa = openedSink("alsasink", {{"device", m_settings.alsaDevice}});
    if (alsa.sink) return alsa;
    return {nullptr, nullptr, "no sound output: " + pulseFailure + "; " + alsa.failure};
}

Output DesktopOutputs::makeVideoOutput(const VideoFormat& format) {
    std::string failure;
    std::shared_ptr<VideoWindow> window = VideoWindow::create(m_settings.display, format, failure);
    if (!window) return {nullptr, nullptr, "no video output: " + failure};
    Output sink = openedSink("ximagesink", {{"display", m_settings.display}});
    if (!sink.sink) return {nullptr, nullptr, "no video output: " + sink.failure};
    // Set before any frame arrives, as ximagesink otherwise opens a window of its own.
    gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(sink.sink.get()), window->id());
    // Holds the window weakly, so the callback does not prolong its life and answers false once it
    // is gone.
    sink.closedByUser = [weak = std::weak_ptr<VideoWindow>(window)] {
        const std::shared_ptr<VideoWindow> shown = weak.lock();
        return shown && shown->closeRequested();
    };
    // The caller must keep this until the sink has stopped drawing. Moving empties `window`, so it
    // comes last.
    sink.hold = std::move(window);
    return sink;
}

}  // namespace discmenu
