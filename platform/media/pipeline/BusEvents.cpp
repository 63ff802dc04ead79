/*
 * Translates GStreamer bus messages into device events and error numbers, and posts the device's
 * own output failures on the same bus. toDeviceEvent() is the single judge of what matters: the
 * sync handler asks it as each message is posted, and a reader can ask it again for the messages
 * that got through.
 */
#include "platform/media/pipeline/BusEvents.h"

#include <algorithm>
#include <string>

#include "platform/media/GstHandles.h"

namespace discmenu {

namespace {

bool fromSink(GstMessage* message) {
    return GST_IS_ELEMENT(GST_MESSAGE_SRC(message)) &&
           GST_OBJECT_FLAG_IS_SET(GST_MESSAGE_SRC(message), GST_ELEMENT_FLAG_SINK);
}

ErrorNumber numberOf(const GError& error, bool sinkFailed) {
    // The sink test comes before the domains, because the same error means something else there: a
    // "not found" resource error from a sink concerns the output, not the clip's file.
    if (error.domain == outputErrorQuark() || sinkFailed) return ErrorNumber::DeviceUnavailable;
    if (error.domain == GST_RESOURCE_ERROR) {
        switch (error.code) {
        case GST_RESOURCE_ERROR_NOT_FOUND: return ErrorNumber::FileNotFound;
        case GST_RESOURCE_ERROR_NO_SPACE_LEFT: return ErrorNumber::OutOfMemory;
        case GST_RESOURCE_ERROR_BUSY: return ErrorNumber::DeviceUnavailable;
        default: return ErrorNumber::PathFileAccessError;
        }
    }
    if (error.domain == GST_STREAM_ERROR) return ErrorNumber::InvalidFileFormat;
    // Codes are only unique within their domain, so both are compared. A missing plugin means that
    // nothing installed can decode the clip.
    if (error.domain == GST_CORE_ERROR && error.code == GST_CORE_ERROR_MISSING_PLUGIN)
        return ErrorNumber::InvalidFileFormat;
    return ErrorNumber::InternalError;
}

// "<element>: <text>", kept to one line.
std::string reasonOf(GstMessage* message, const GError& error) {
    std::string text = GST_OBJECT_NAME(GST_MESSAGE_SRC(message));
    text += ": ";
    text += error.message != nullptr ? error.message : "unknown error";
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// A sync handler that drops a message must unref it.
GstBusSyncReply filter(GstBus*, GstMessage* message, gpointer) {
    if (toDeviceEvent(message).kind != DeviceEventKind::None) return GST_BUS_PASS;
    gst_message_unref(message);
    return GST_BUS_DROP;
}

}  // namespace

// Only reads the message; the reference stays with the caller.
DeviceEvent toDeviceEvent(GstMessage* message) {
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ASYNC_DONE:
        if (GST_IS_PIPELINE(GST_MESSAGE_SRC(message))) return {DeviceEventKind::Ready, {}};
        return {};
    case GST_MESSAGE_EOS:
        return {DeviceEventKind::Finished, {}};
    case GST_MESSAGE_ERROR: {
        GError* raw = nullptr;
        // The parsed error is a copy that belongs to the caller, so ErrorPtr takes it at once.
        gst_message_parse_error(message, &raw, nullptr);
        ErrorPtr error(raw);
        return {DeviceEventKind::Failed,
                DeviceFailure{numberOf(*error, fromSink(message)), reasonOf(message, *error)}};
    }
    default:
        return {};
    }
}

void dropUninterestingMessages(GstBus* bus) { gst_bus_set_sync_handler(bus, filter, nullptr, nullptr); }

// The same string gives the same quark on each call, so the domain can be compared as a number.
GQuark outputErrorQuark() { return g_quark_from_static_string("discmenu-output-error"); }

// The message keeps its own copy of the error, and posting takes over the message. The code 0
// carries no meaning, since numberOf() looks only at this domain.
void postOutputFailure(GstElement* pipeline, const std::string& reason) {
    ErrorPtr error(g_error_new_literal(outputErrorQuark(), 0, reason.c_str()));
    gst_element_post_message(pipeline,
                             gst_message_new_error(GST_OBJECT(pipeline), error.get(), nullptr));
}

}  // namespace discmenu
