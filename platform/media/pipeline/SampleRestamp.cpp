/*
 * A pad probe sends downstream events to onEvent() and buffers, single or in lists, to restamp();
 * both work on the one RestampState that the probe owns. Caps have to come before data, because
 * restamp() divides by the frame size and the rate they give; without usable caps, data passes
 * with its old times. The frame count runs on from buffer to buffer and returns to zero at a
 * flush.
 */
#include "platform/media/pipeline/SampleRestamp.h"

#include <gst/audio/audio.h>

namespace discmenu {

namespace {

struct RestampState {
    GstAudioInfo info{};
    bool haveInfo = false;
    guint64 frames = 0;  // samples per channel passed so far
};

GstPadProbeReturn onEvent(RestampState& state, GstPadProbeInfo* info) {
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    switch (GST_EVENT_TYPE(event)) {
    case GST_EVENT_CAPS: {
        GstCaps* caps = nullptr;
        gst_event_parse_caps(event, &caps);
        // Both divisors of restamp() must be above zero before haveInfo lets any buffer reach it.
        // The caps still belong to the event, so they are not released here.
        state.haveInfo = gst_audio_info_from_caps(&state.info, caps) && state.info.bpf > 0 &&
                         state.info.rate > 0;
        return GST_PAD_PROBE_OK;
    }
    case GST_EVENT_SEGMENT: {
        // A freshly initialised time segment starts at zero and has no stop, which fits times
        // counted from the first sample. The sequence number is carried over so that elements
        // downstream still tie the segment to the same seek.
        GstSegment segment;
        gst_segment_init(&segment, GST_FORMAT_TIME);
        GstEvent* replacement = gst_event_new_segment(&segment);
        gst_event_set_seqnum(replacement, gst_event_get_seqnum(event));
        // The probe takes over the old event's reference: it is released here and the
        // replacement's own reference goes into the probe info in its place.
        gst_event_unref(event);
        GST_PAD_PROBE_INFO_DATA(info) = replacement;
        return GST_PAD_PROBE_OK;
    }
    case GST_EVENT_GAP:
        return GST_PAD_PROBE_DROP;  // its time belongs to the old timeline
    case GST_EVENT_FLUSH_STOP:
        state.frames = 0;
        return GST_PAD_PROBE_OK;
    default:
        return GST_PAD_PROBE_OK;
    }
}

void restamp(RestampState& state, GstBuffer* buffer) {
    // A frame is one sample of every channel: with 4 bytes per frame, 4096 bytes count as 1024
    // frames.
    const guint64 frames = gst_buffer_get_size(buffer) / state.info.bpf;
    // Both ends are scaled from the running total, so rounding never adds up and one buffer's end
    // is exactly the next one's start. At 44100 Hz, two buffers of 1024 frames start at 0 and
    // 23219954 ns and last 23219954 and 23219955 ns.
    const GstClockTime start = gst_util_uint64_scale_int(state.frames, GST_SECOND, state.info.rate);
    state.frames += frames;
    const GstClockTime end = gst_util_uint64_scale_int(state.frames, GST_SECOND, state.info.rate);
    GST_BUFFER_PTS(buffer) = start;
    GST_BUFFER_DTS(buffer) = GST_CLOCK_TIME_NONE;
    GST_BUFFER_DURATION(buffer) = end - start;
}

GstPadProbeReturn onData(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto& state = *static_cast<RestampState*>(data);
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM)
        return onEvent(state, info);
    if (!state.haveInfo) return GST_PAD_PROBE_OK;
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER) {
        // This consumes the reference and may return a copy, so the result has to be stored back
        // in the probe info below.
        GstBuffer* buffer = gst_buffer_make_writable(GST_PAD_PROBE_INFO_BUFFER(info));
        restamp(state, buffer);
        GST_PAD_PROBE_INFO_DATA(info) = buffer;
    } else if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER_LIST) {
        // A writable list may still hold shared buffers, so the callback makes each one writable
        // too and puts it back in its slot.
        GstBufferList* list = gst_buffer_list_make_writable(GST_PAD_PROBE_INFO_BUFFER_LIST(info));
        gst_buffer_list_foreach(
            list,
            [](GstBuffer** buffer, guint, gpointer user) -> gboolean {
                *buffer = gst_buffer_make_writable(*buffer);
                restamp(*static_cast<RestampState*>(user), *buffer);
                return TRUE;
            },
            &state);
        GST_PAD_PROBE_INFO_DATA(info) = list;
    }
    return GST_PAD_PROBE_OK;
}

}  // namespace

void restampFromSampleCount(GstPad* pad) {
    gst_pad_add_probe(pad,
                      static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER |
                                                   GST_PAD_PROBE_TYPE_BUFFER_LIST |
                                                   GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
                      onData, new RestampState,
                      [](gpointer data) { delete static_cast<RestampState*>(data); });
}

}  // namespace discmenu
