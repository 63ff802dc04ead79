#pragma once
// What a device's two sides share. The caller's side (MediaDevice.cpp) opens,
// plays, waits and destroys, on the caller's thread. The streaming side
// (PipelineStreams.cpp, with classic/ClassicVideoStream.cpp for a
// classic-codec video stream) runs on GStreamer's streaming threads: the
// demuxer's and decodebin's "pad-added" and our classic video decoder's
// first caps event, which make the queue, decoder, converters and output
// of each stream; the probe on a classic-codec video stream's queue that
// chooses its decoder (and may wait, outside the lock, for libavcodec to
// finish loading: classic/ClassicVideoDecoder.h); and the progress probe on
// each output's sink pad. Other code also runs on those threads and touches
// none of this: the bus's sync filter (BusEvents.cpp), the sound
// restamping probe (SampleRestamp.cpp), the clip's reads
// (clip/ClipStream.cpp), our classic video decoder
// (classic/ClassicVideoDecoder.cpp) and what an output's backend installs
// on its sink (output/MediaOutputs.h).
//
// The threading contract between the two sides:
// - The caller's thread is one thread at a time: a device opened on the
//   preparing thread is handed over after that thread is joined.
// - Set once by the caller before the pipeline first changes state, and
//   only read after that, by either side without a lock: kind, demuxer,
//   streamQueueBytes, title, outputs, pipeline. linkStreams() runs on the
//   caller's thread while the pipeline is built, and links there and then
//   a stream the demuxer has from the start, under the lock all the same.
// - progress: the streaming side adds, the caller's side reads; atomic.
// - mutex guards closing, holds, closedByUser and tail. The streaming side holds
//   it for the whole of adding a stream's elements, making its output
//   included (which must not block for long, output/MediaOutputs.h), and does
//   nothing once closing is set. The caller sets closing under it before
//   it stops the pipeline, so no element is added to a pipeline going
//   down, and calls the closedByUser checks under it. The caller never
//   holds it while it changes the pipeline's state or waits on the bus:
//   stopping waits for the streaming threads, which may be waiting for the
//   lock.
// - The streaming side never blocks on the caller and never calls into it
//   or into the MediaDevice. It reports a failure only by posting an error
//   on the pipeline's bus (postOutputFailure), which only the caller reads,
//   and changes no state but that of the elements it has just added.
// - The caller frees this only after the pipeline, so the raw pointer the
//   signals and probes carry stays valid for as long as they can run, and
//   each output's hold (the video window) goes after its sink.

#include <gst/gst.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/media/clip/DeviceKind.h"
#include "platform/media/output/MediaOutputs.h"

namespace discmenu {

struct PipelineShared {
    DeviceKind kind;
    const char* demuxer = nullptr;  // factory name
    guint streamQueueBytes = 0;
    std::string title;
    std::shared_ptr<MediaOutputs> outputs;
    GstElement* pipeline = nullptr;          // not owned
    std::atomic<std::uint64_t> progress{0};  // buffers and ends that reached an output

    std::mutex mutex;
    bool closing = false;                             // no more streams are linked
    std::vector<std::shared_ptr<void>> holds;         // of the outputs made
    std::vector<std::function<bool()>> closedByUser;  // of the outputs made
    std::chrono::milliseconds tail{0};                // the longest of the outputs made

    // For the caller's side.
    bool userClosedAnOutput() {
        std::lock_guard lock(mutex);
        for (const auto& closed : closedByUser)
            if (closed()) return true;
        return false;
    }
    std::chrono::milliseconds outputsTail() {
        std::lock_guard lock(mutex);
        return tail;
    }
};

// The streaming side's entry: gives each stream that `demuxer` (already in
// the pipeline, linked to the source) has or will find a queue, a decoder
// and an output. Called by the caller's side while it builds the pipeline.
void linkStreams(PipelineShared& shared, GstElement* demuxer);

}  // namespace discmenu
