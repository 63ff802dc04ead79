// The streaming-thread side of a device; its contract with the caller's
// side is in PipelineShared.h. A classic-codec video stream's decoder is
// chosen and linked by classic/ClassicVideoStream.cpp.

#include "platform/media/pipeline/PipelineStreams.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <gst/video/video.h>

#include "platform/media/GstHandles.h"
#include "platform/media/classic/AvCodecLibrary.h"
#include "platform/media/classic/ClassicVideoCodecs.h"
#include "platform/media/classic/ClassicVideoStream.h"
#include "platform/media/pipeline/BusEvents.h"
#include "platform/media/pipeline/SampleRestamp.h"

namespace discmenu {

namespace {

enum class StreamKind { Sound, Pictures };

// The converters between a decoded stream and its output, in order.
struct BranchDescription {
    StreamKind kind;
    std::string_view mediaPrefix;  // of the decoded stream's caps name
    std::array<const char*, 2> converters;
};

constexpr BranchDescription kAudioBranch{StreamKind::Sound, "audio/",
                                         {"audioconvert", "audioresample"}};
constexpr BranchDescription kVideoBranch{StreamKind::Pictures, "video/", {"videoconvert", nullptr}};

GstPadProbeReturn countProgress(GstPad*, GstPadProbeInfo* info, gpointer data) {
    const bool counts = (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) == 0 ||
                        GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_EOS;
    if (counts) static_cast<PipelineShared*>(data)->progress.fetch_add(1);
    return GST_PAD_PROBE_OK;
}

VideoFormat videoFormatOf(const std::string& title, GstCaps* caps) {
    GstVideoInfo info;
    gst_video_info_init(&info);
    // Caps from a query (no caps were set yet) may leave the size open: no
    // size then, rather than handing GStreamer caps it refuses loudly.
    if (!gst_caps_is_fixed(caps) || !gst_video_info_from_caps(&info, caps)) return {title, 0, 0};
    return {title, GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info)};
}

void discard(GstElement* floating) { gst_object_unref(gst_object_ref_sink(floating)); }

// Makes the output for one decoded stream and links the stream to it. Runs
// on the streaming thread that exposed the pad; failures go to the bus.
// `format` is only read for pictures.
void addBranch(PipelineShared& shared, const BranchDescription& branch, GstPad* pad,
               const VideoFormat& format) {
    Output output = branch.kind == StreamKind::Sound ? shared.outputs->makeAudioOutput()
                                                     : shared.outputs->makeVideoOutput(format);
    if (!output.sink) {
        postOutputFailure(shared.pipeline, output.failure);
        return;
    }
    if (output.hold) shared.holds.push_back(std::move(output.hold));
    if (output.closedByUser) shared.closedByUser.push_back(std::move(output.closedByUser));
    shared.tail = std::max(shared.tail, output.tail);

    std::vector<GstElement*> chain;
    for (const char* factory : branch.converters) {
        if (factory == nullptr) continue;
        GstElement* element = gst_element_factory_make(factory, nullptr);
        if (element == nullptr) {
            for (GstElement* made : chain) discard(made);
            postOutputFailure(shared.pipeline, std::string("the ") + factory + " element is missing");
            return;
        }
        chain.push_back(element);
    }
    chain.push_back(output.sink.get());

    // The bin takes the converters' floating references and a reference of
    // its own to the sink; output.sink drops ours on return.
    for (GstElement* element : chain) gst_bin_add(GST_BIN(shared.pipeline), element);
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) gst_element_link(chain[i], chain[i + 1]);

    PadPtr sinkPad(gst_element_get_static_pad(output.sink.get(), "sink"));
    if (sinkPad) {
        gst_pad_add_probe(sinkPad.get(),
                          static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER |
                                                       GST_PAD_PROBE_TYPE_BUFFER_LIST |
                                                       GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
                          countProgress, &shared, nullptr);
    }
    PadPtr head(gst_element_get_static_pad(chain.front(), "sink"));
    if (branch.kind == StreamKind::Sound && shared.kind == DeviceKind::WaveAudio)
        restampFromSampleCount(head.get());

    for (auto it = chain.rbegin(); it != chain.rend(); ++it) gst_element_sync_state_with_parent(*it);
    if (gst_pad_link(pad, head.get()) != GST_PAD_LINK_OK)
        postOutputFailure(shared.pipeline, "cannot connect the decoded stream to its output");
}

// A decoded stream: plays it when it is sound, or pictures of a video.
void onDecodedStream(GstElement*, GstPad* pad, gpointer data) {
    auto& shared = *static_cast<PipelineShared*>(data);
    CapsPtr caps(gst_pad_get_current_caps(pad));
    if (!caps) caps.reset(gst_pad_query_caps(pad, nullptr));
    if (!caps || gst_caps_is_empty(caps.get())) return;
    const std::string_view media = gst_structure_get_name(gst_caps_get_structure(caps.get(), 0));

    const BranchDescription* branch = nullptr;
    if (media.starts_with(kAudioBranch.mediaPrefix)) branch = &kAudioBranch;
    if (media.starts_with(kVideoBranch.mediaPrefix) && shared.kind == DeviceKind::AviVideo)
        branch = &kVideoBranch;
    if (branch == nullptr) return;  // a stream this device does not play stays unlinked

    std::lock_guard lock(shared.mutex);
    if (!shared.closing) addBranch(shared, *branch, pad, videoFormatOf(shared.title, caps.get()));
}

// A stream of the file, as the demuxer found it: gets a queue and a decoder
// of its own. The demuxer sits in the pipeline itself, not inside decodebin,
// so that its errors reach the bus at once: decodebin holds back the errors
// of an element it is still setting up, and a demuxer that fails that early
// would leave the open waiting for its limit. The queue gives each stream a
// thread, so that a sink waiting for its first picture or sample does not
// hold up the other stream (the demuxer reads all of them on one thread).
// An AVI's video in a classic codec may get our own decoder (no gst-libav
// to load), chosen on the queue's thread; everything else gets decodebin.
void onStream(GstElement*, GstPad* pad, gpointer data) {
    auto& shared = *static_cast<PipelineShared*>(data);
    CapsPtr caps(gst_pad_get_current_caps(pad));
    if (!caps) caps.reset(gst_pad_query_caps(pad, nullptr));
    const bool classicCodec = shared.kind == DeviceKind::AviVideo && classicCodecOf(caps.get());

    std::lock_guard lock(shared.mutex);
    if (shared.closing) return;
    GstElement* queue = gst_element_factory_make("queue", nullptr);
    if (queue == nullptr) {
        postOutputFailure(shared.pipeline, "the queue element is missing");
        return;
    }
    g_object_set(queue, "max-size-buffers", 0u, "max-size-time", guint64(0), "max-size-bytes",
                 shared.streamQueueBytes, nullptr);
    gst_bin_add(GST_BIN(shared.pipeline), queue);
    if (classicCodec) {
        chooseVideoDecoderLater(shared, queue, std::move(caps));
    } else if (!addDecodebin(shared, queue)) {
        gst_bin_remove(GST_BIN(shared.pipeline), queue);
        postOutputFailure(shared.pipeline, "the decodebin element is missing");
        return;
    }
    gst_element_sync_state_with_parent(queue);
    PadPtr input(gst_element_get_static_pad(queue, "sink"));
    if (gst_pad_link(pad, input.get()) != GST_PAD_LINK_OK)
        postOutputFailure(shared.pipeline, "cannot connect a stream of the file to its decoder");
}

}  // namespace

bool addDecodebin(PipelineShared& shared, GstElement* queue) {
    GstElement* decoder = gst_element_factory_make("decodebin", nullptr);
    if (decoder == nullptr) return false;
    g_signal_connect(decoder, "pad-added", G_CALLBACK(onDecodedStream), &shared);
    gst_bin_add(GST_BIN(shared.pipeline), decoder);
    gst_element_link(queue, decoder);
    gst_element_sync_state_with_parent(decoder);
    return true;
}

void linkDecodedPictures(PipelineShared& shared, GstPad* pad, GstCaps* caps) {
    addBranch(shared, kVideoBranch, pad, videoFormatOf(shared.title, caps));
}

void linkStreams(PipelineShared& shared, GstElement* demuxer) {
    // libavcodec loads beside the source's and demuxer's start, so that a
    // classic-codec video stream finds it loaded, or nearly, by its first
    // data.
    if (shared.kind == DeviceKind::AviVideo) startLoadingAvCodec();
    // wavparse has its one stream pad from the start; avidemux adds one per
    // stream as it reads the header.
    if (PadPtr always{gst_element_get_static_pad(demuxer, "src")})
        onStream(demuxer, always.get(), &shared);
    else
        g_signal_connect(demuxer, "pad-added", G_CALLBACK(onStream), &shared);
}

}  // namespace discmenu
