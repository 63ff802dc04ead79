// A classic-codec video stream's decoder, chosen on its queue's thread.

#include "platform/media/classic/ClassicVideoStream.h"

#include <utility>

#include "platform/media/classic/ClassicVideoDecoder.h"
#include "platform/media/pipeline/BusEvents.h"
#include "platform/media/pipeline/PipelineStreams.h"

namespace discmenu {

namespace {

// A classic-codec video stream holds the pipeline's preroll from the moment
// the demuxer finds it until its output exists, as decodebin does for its
// streams: its decoder and output come later, on its own thread, and
// without the hold the pipeline would count itself ready once the sound's
// output alone had its first samples. `by` (the stream's queue) is the
// source of both messages, which is how the bin pairs them.
void holdPreroll(GstElement* by) {
    gst_element_post_message(by, gst_message_new_async_start(GST_OBJECT(by)));
}
void releasePreroll(GstElement* by) {
    gst_element_post_message(by, gst_message_new_async_done(GST_OBJECT(by), GST_CLOCK_TIME_NONE));
}

// A classic-codec video stream, between the demuxer finding it and its
// output being made. Freed with the probe that carries it.
struct PendingVideo {
    PipelineShared* shared;
    GstElement* queue;  // the stream's; the pipeline holds it
    CapsPtr caps;       // the demuxer's
};

void deletePendingVideo(gpointer pending) { delete static_cast<PendingVideo*>(pending); }

// Our decoder's pictures get their output once the decoder has decoded the
// first one and announced its format, as decodebin's do: a header's size
// may be one no picture has. Runs on the decoder's streaming thread, while
// the caps event waits to go out of the pad it links. A stream that ends
// with no picture gets no output, and holds the preroll no longer.
GstPadProbeReturn onClassicPictureFormat(GstPad* pad, GstPadProbeInfo* info, gpointer data) {
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    const bool format = GST_EVENT_TYPE(event) == GST_EVENT_CAPS;
    if (!format && GST_EVENT_TYPE(event) != GST_EVENT_EOS) return GST_PAD_PROBE_OK;
    auto& pending = *static_cast<PendingVideo*>(data);
    PipelineShared& shared = *pending.shared;
    std::lock_guard lock(shared.mutex);
    if (format && !shared.closing) {
        GstCaps* caps = nullptr;
        gst_event_parse_caps(event, &caps);
        linkDecodedPictures(shared, pad, caps);
    }
    releasePreroll(pending.queue);
    return GST_PAD_PROBE_REMOVE;
}

bool addClassicDecoder(PendingVideo& pending) {
    GstElement* decoder = makeClassicVideoDecoder();
    if (decoder == nullptr) return false;
    gst_bin_add(GST_BIN(pending.shared->pipeline), decoder);
    gst_element_link(pending.queue, decoder);
    PadPtr pictures(gst_element_get_static_pad(decoder, "src"));
    gst_pad_add_probe(pictures.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, onClassicPictureFormat,
                      new PendingVideo{pending.shared, pending.queue, nullptr},
                      deletePendingVideo);
    gst_element_sync_state_with_parent(decoder);
    return true;
}

// Chooses the decoder of a classic-codec video stream, at the first event
// or buffer leaving its queue, on the queue's thread: our own when
// libavcodec is there with the codec's decoder, else decodebin. Knowing
// that may mean waiting for libavcodec to finish loading, which the
// demuxer's thread must not do: it exposes the sound stream too, and goes
// on reading into the queues meanwhile. Links the queue to the decoder
// before the item goes on to it.
GstPadProbeReturn chooseVideoDecoder(GstPad*, GstPadProbeInfo*, gpointer data) {
    auto& pending = *static_cast<PendingVideo*>(data);
    PipelineShared& shared = *pending.shared;
    const bool classic = classicVideoDecodable(pending.caps.get());  // before the lock: may wait
    std::lock_guard lock(shared.mutex);
    if (shared.closing) {
        releasePreroll(pending.queue);
        return GST_PAD_PROBE_REMOVE;
    }
    const bool added = classic ? addClassicDecoder(pending) : addDecodebin(shared, pending.queue);
    if (classic && added) return GST_PAD_PROBE_REMOVE;  // its first picture's format releases
    if (!added)
        postOutputFailure(shared.pipeline, classic ? "the classic video decoder cannot be made"
                                                   : "the decodebin element is missing");
    releasePreroll(pending.queue);  // decodebin holds the preroll itself from here on
    return GST_PAD_PROBE_REMOVE;
}

}  // namespace

void chooseVideoDecoderLater(PipelineShared& shared, GstElement* queue, CapsPtr caps) {
    holdPreroll(queue);
    PadPtr output(gst_element_get_static_pad(queue, "src"));
    gst_pad_add_probe(output.get(), GST_PAD_PROBE_TYPE_DATA_DOWNSTREAM, chooseVideoDecoder,
                      new PendingVideo{&shared, queue, std::move(caps)}, deletePendingVideo);
}

}  // namespace discmenu
