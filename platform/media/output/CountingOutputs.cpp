/*
 * Builds fakesink elements that keep clock time and tally what they render into shared counters.
 * Each sink's handoff signal and caps probe share one SinkState: the caps event supplies the frame
 * size that later buffers are divided by. The counters are held both by the list in
 * CountingOutputs and by a weak-reference callback on the sink, so they can still be read after
 * the sink has gone. The list is guarded by the mutex, while the counts are atomics that streaming
 * threads update without it.
 */
#include "platform/media/output/CountingOutputs.h"

#include <gst/audio/audio.h>

namespace discmenu {

namespace {

// Per sink, reached from its streaming thread only.
struct SinkState {
    std::shared_ptr<SinkCounts> counts;
    std::uint32_t bytesPerFrame = 0;  // audio
};

void onHandoff(GstElement*, GstBuffer* buffer, GstPad*, gpointer data) {
    auto& state = *static_cast<SinkState*>(data);
    state.counts->buffers.fetch_add(1);
    if (state.counts->kind == SinkCounts::Kind::Video) {
        state.counts->pictures.fetch_add(1);
    } else if (state.bytesPerFrame > 0) {
        // Until audio caps have been parsed the frame size is 0, and the check above avoids
        // dividing by it. With 16-bit stereo a frame is 4 bytes, so a 4096-byte buffer adds 1024.
        state.counts->samples.fetch_add(gst_buffer_get_size(buffer) / state.bytesPerFrame);
    }
}

GstPadProbeReturn onEvent(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto& state = *static_cast<SinkState*>(data);
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) == GST_EVENT_CAPS && state.counts->kind == SinkCounts::Kind::Audio) {
        GstCaps* caps = nullptr;
        gst_event_parse_caps(event, &caps);
        GstAudioInfo audio;
        if (gst_audio_info_from_caps(&audio, caps)) {
            state.bytesPerFrame = std::uint32_t(audio.bpf);
            state.counts->channels = audio.channels;
            state.counts->rate = audio.rate;
        }
    }
    return GST_PAD_PROBE_OK;
}

// Lets `limit` buffers through, then holds the next until the pad flushes.
GstPadProbeReturn stallProbe(GstPad*, GstPadProbeInfo*, gpointer data) {
    auto& remaining = *static_cast<std::uint64_t*>(data);
    // On a blocking probe OK keeps the pad blocked, whereas PASS lets this one buffer through and
    // leaves the probe in place. A limit of 0 therefore holds the very first buffer.
    if (remaining == 0) return GST_PAD_PROBE_OK;  // blocking probe: holds the buffer
    --remaining;
    return GST_PAD_PROBE_PASS;
}

}  // namespace

Output CountingOutputs::makeAudioOutput() { return make(SinkCounts::Kind::Audio, {}); }

Output CountingOutputs::makeVideoOutput(const VideoFormat& format) {
    return make(SinkCounts::Kind::Video, format);
}

Output CountingOutputs::make(SinkCounts::Kind kind, const VideoFormat& format) {
    const std::string& failure =
        kind == SinkCounts::Kind::Audio ? m_options.audioFailure : m_options.videoFailure;
    // Returns before a counter exists, so a forced failure adds nothing to sinks().
    if (!failure.empty()) return {nullptr, nullptr, failure};

    auto counts = std::make_shared<SinkCounts>();
    counts->kind = kind;
    counts->video = format;
    ElementPtr sink = adoptElement(gst_element_factory_make("fakesink", nullptr));
    if (!sink) return {nullptr, nullptr, "fakesink is missing"};
    // The int64 cast matters: g_object_set reads its variable arguments by the property's width,
    // and a plain int would be misread.
    g_object_set(sink.get(), "sync", TRUE, "qos", FALSE, "max-lateness", gint64(-1),
                 "signal-handoffs", TRUE, "async", TRUE, nullptr);

    auto* state = new SinkState{counts};
    // The closure owns the state and deletes it with the signal connection. The event probe below
    // only borrows it, so it passes no destroy function; a second one would free it twice.
    g_signal_connect_data(sink.get(), "handoff", G_CALLBACK(onHandoff), state,
                          [](gpointer data, GClosure*) { delete static_cast<SinkState*>(data); },
                          GConnectFlags(0));
    PadPtr pad(gst_element_get_static_pad(sink.get(), "sink"));
    gst_pad_add_probe(pad.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, onEvent, state, nullptr);
    if (m_options.stallAfterBuffers) {
        gst_pad_add_probe(pad.get(),
                          static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BLOCK |
                                                       GST_PAD_PROBE_TYPE_BUFFER),
                          stallProbe, new std::uint64_t(*m_options.stallAfterBuffers),
                          [](gpointer data) { delete static_cast<std::uint64_t*>(data); });
    }

    // The counter learns when the sink is freed, and keeps itself alive
    // until then.
    g_object_weak_ref(
        G_OBJECT(sink.get()),
        [](gpointer data, GObject*) {
            auto* held = static_cast<std::shared_ptr<SinkCounts>*>(data);
            (*held)->freed = true;
            delete held;
        },
        new std::shared_ptr<SinkCounts>(counts));

    std::lock_guard lock(m_mutex);
    // The new counter is not in the list yet, so it never counts itself: with two earlier sinks,
    // one of them freed, othersLive becomes 1.
    for (const auto& earlier : m_sinks) counts->othersLive += earlier->freed ? 0 : 1;
    m_sinks.push_back(counts);
    return {std::move(sink), nullptr, {}};
}

std::vector<std::shared_ptr<const SinkCounts>> CountingOutputs::sinks() const {
    std::lock_guard lock(m_mutex);
    // Copies the list under the lock, but the counters stay shared and go on changing.
    return {m_sinks.begin(), m_sinks.end()};
}

int CountingOutputs::liveSinks() const {
    std::lock_guard lock(m_mutex);
    int live = 0;
    for (const auto& counts : m_sinks) live += counts->freed ? 0 : 1;
    return live;
}

}  // namespace discmenu
