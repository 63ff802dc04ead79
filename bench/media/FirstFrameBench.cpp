// How long an AVI takes from the start of its pipeline to its first decoded
// picture, with our own decoder of the classic codecs or with decodebin
// (which loads gst-libav for them): one measurement per process, since what
// is measured is mostly loading libraries, which a process does only once.
//
// Usage: discmenu-first-frame-bench FILE classic|early|decodebin
//   classic: libavcodec starts loading as the pipeline is built, as in the
//   menu's device; early: it starts loading before gst_init, as a caller
//   that knows an AVI comes would have it (startLoadingAvCodec()).
// Prints "<init ms> <first picture ms> <ready ms> <wait ms>": gst_init;
// from the pipeline's start to the first picture reaching the video sink;
// to the pipeline prerolled (sound included); and how long the demuxer's
// thread waited for libavcodec to finish loading (classic only).
// The pipeline has the menu's elements: filesrc ! avidemux, then per
// stream a queue, a decoder, a converter and a fakesink. It is simpler in
// one way: it chooses the video's decoder on the demuxer's thread, where
// the menu's device chooses it on the video queue's thread.

#include <gst/gst.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/media/classic/AvCodecLibrary.h"
#include "platform/media/classic/ClassicVideoDecoder.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    GstElement* pipeline = nullptr;
    bool classic = false;
    Clock::time_point start;
    std::atomic<double> firstPictureMs{-1};
    std::atomic<double> waitMs{0};
};

double msSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

GstPadProbeReturn firstPicture(GstPad*, GstPadProbeInfo*, gpointer data) {
    auto& run = *static_cast<Run*>(data);
    double none = -1;
    run.firstPictureMs.compare_exchange_strong(none, msSince(run.start));
    return GST_PAD_PROBE_REMOVE;
}

// Converter and fakesink after `pad`; a probe notes the first picture.
void addOutput(Run& run, GstPad* pad, bool video) {
    GstElement* convert = gst_element_factory_make(video ? "videoconvert" : "audioconvert", nullptr);
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    g_object_set(sink, "sync", FALSE, nullptr);
    gst_bin_add_many(GST_BIN(run.pipeline), convert, sink, nullptr);
    gst_element_link(convert, sink);
    if (video) {
        GstPad* sinkPad = gst_element_get_static_pad(sink, "sink");
        gst_pad_add_probe(sinkPad, GST_PAD_PROBE_TYPE_BUFFER, firstPicture, &run, nullptr);
        gst_object_unref(sinkPad);
    }
    gst_element_sync_state_with_parent(sink);
    gst_element_sync_state_with_parent(convert);
    GstPad* input = gst_element_get_static_pad(convert, "sink");
    gst_pad_link(pad, input);
    gst_object_unref(input);
}

void onDecoded(GstElement*, GstPad* pad, gpointer data) {
    GstCaps* caps = gst_pad_query_caps(pad, nullptr);
    const bool video = g_str_has_prefix(gst_structure_get_name(gst_caps_get_structure(caps, 0)),
                                        "video/");
    gst_caps_unref(caps);
    addOutput(*static_cast<Run*>(data), pad, video);
}

void onStream(GstElement*, GstPad* pad, gpointer data) {
    auto& run = *static_cast<Run*>(data);
    GstCaps* caps = gst_pad_get_current_caps(pad);
    const bool video =
        g_str_has_prefix(gst_structure_get_name(gst_caps_get_structure(caps, 0)), "video/");
    bool classic = false;
    if (video && run.classic) {
        const auto waitStart = Clock::now();
        classic = discmenu::classicVideoDecodable(caps);
        run.waitMs = msSince(waitStart);
    }
    gst_caps_unref(caps);
    GstElement* queue = gst_element_factory_make("queue", nullptr);
    GstElement* decoder = classic ? discmenu::makeClassicVideoDecoder()
                                  : gst_element_factory_make("decodebin", nullptr);
    gst_bin_add_many(GST_BIN(run.pipeline), queue, decoder, nullptr);
    gst_element_link(queue, decoder);
    if (classic) {
        GstPad* pictures = gst_element_get_static_pad(decoder, "src");
        addOutput(run, pictures, true);
        gst_object_unref(pictures);
    } else {
        g_signal_connect(decoder, "pad-added", G_CALLBACK(onDecoded), &run);
    }
    gst_element_sync_state_with_parent(decoder);
    gst_element_sync_state_with_parent(queue);
    GstPad* input = gst_element_get_static_pad(queue, "sink");
    gst_pad_link(pad, input);
    gst_object_unref(input);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FILE classic|early|decodebin\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[2];
    const auto processStart = Clock::now();
    if (mode == "early") discmenu::startLoadingAvCodec();
    gst_init(&argc, &argv);
    const double initMs = msSince(processStart);
    Run run;
    run.classic = mode == "classic" || mode == "early";
    run.start = Clock::now();
    run.pipeline = gst_pipeline_new(nullptr);
    GstElement* source = gst_element_factory_make("filesrc", nullptr);
    GstElement* demuxer = gst_element_factory_make("avidemux", nullptr);
    g_object_set(source, "location", argv[1], nullptr);
    gst_bin_add_many(GST_BIN(run.pipeline), source, demuxer, nullptr);
    gst_element_link(source, demuxer);
    g_signal_connect(demuxer, "pad-added", G_CALLBACK(onStream), &run);
    if (run.classic) discmenu::startLoadingAvCodec();  // as the menu's device does
    gst_element_set_state(run.pipeline, GST_STATE_PAUSED);

    GstBus* bus = gst_element_get_bus(run.pipeline);
    GstMessage* message = gst_bus_timed_pop_filtered(
        bus, 10 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR));
    const double readyMs = msSince(run.start);
    const bool ready = message != nullptr && GST_MESSAGE_TYPE(message) == GST_MESSAGE_ASYNC_DONE;
    if (message != nullptr) gst_message_unref(message);
    gst_object_unref(bus);
    gst_element_set_state(run.pipeline, GST_STATE_NULL);
    gst_object_unref(run.pipeline);
    if (!ready) {
        std::fprintf(stderr, "the pipeline did not preroll\n");
        return 1;
    }
    std::printf("%.1f %.1f %.1f %.1f\n", initMs, run.firstPictureMs.load(), readyMs,
                run.waitMs.load());
    return 0;
}
