#include "MediaDevice.h"

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <string_view>
#include <vector>

#include <gst/video/video.h>

#include "BusEvents.h"
#include "MediaLimits.h"
#include "MediaSource.h"
#include "SampleRestamp.h"

namespace discmenu {

// The part of a device that GStreamer's streaming threads reach through
// "pad-added" and the progress probes. It outlives the pipeline.
struct PipelineShared {
    DeviceKind kind;
    const char* demuxer = nullptr;  // factory name
    guint streamQueueBytes = 0;
    std::string title;
    std::shared_ptr<MediaOutputs> outputs;
    GstElement* pipeline = nullptr;          // not owned
    std::atomic<std::uint64_t> progress{0};  // buffers and ends that reached an output

    std::mutex mutex;                          // held while a branch is added
    bool closing = false;                      // no more branches; guarded by mutex
    std::vector<std::shared_ptr<void>> holds;  // guarded by mutex
    std::vector<std::function<bool()>> closedByUser;  // guarded by mutex

    bool userClosedAnOutput() {
        std::lock_guard lock(mutex);
        for (const auto& closed : closedByUser)
            if (closed()) return true;
        return false;
    }
};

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
void addBranch(PipelineShared& shared, const BranchDescription& branch, GstPad* pad,
               GstCaps* caps) {
    Output output = branch.kind == StreamKind::Sound
                        ? shared.outputs->makeAudioOutput()
                        : shared.outputs->makeVideoOutput(videoFormatOf(shared.title, caps));
    if (!output.sink) {
        postOutputFailure(shared.pipeline, output.failure);
        return;
    }
    if (output.hold) shared.holds.push_back(std::move(output.hold));
    if (output.closedByUser) shared.closedByUser.push_back(std::move(output.closedByUser));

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
    if (!shared.closing) addBranch(shared, *branch, pad, caps.get());
}

// A stream of the file, as the demuxer found it: gets a queue and a decoder
// of its own. The demuxer sits in the pipeline itself, not inside decodebin,
// so that its errors reach the bus at once: decodebin holds back the errors
// of an element it is still setting up, and a demuxer that fails that early
// would leave the open waiting for its limit. The queue gives each stream a
// thread, so that a sink waiting for its first picture or sample does not
// hold up the other stream (the demuxer reads all of them on one thread).
void onStream(GstElement*, GstPad* pad, gpointer data) {
    auto& shared = *static_cast<PipelineShared*>(data);
    std::lock_guard lock(shared.mutex);
    if (shared.closing) return;
    GstElement* queue = gst_element_factory_make("queue", nullptr);
    GstElement* decoder = gst_element_factory_make("decodebin", nullptr);
    if (queue == nullptr || decoder == nullptr) {
        if (queue != nullptr) discard(queue);
        if (decoder != nullptr) discard(decoder);
        postOutputFailure(shared.pipeline, "the queue or decodebin element is missing");
        return;
    }
    g_object_set(queue, "max-size-buffers", 0u, "max-size-time", guint64(0), "max-size-bytes",
                 shared.streamQueueBytes, nullptr);
    g_signal_connect(decoder, "pad-added", G_CALLBACK(onDecodedStream), &shared);
    gst_bin_add_many(GST_BIN(shared.pipeline), queue, decoder, nullptr);
    gst_element_link(queue, decoder);
    gst_element_sync_state_with_parent(decoder);
    gst_element_sync_state_with_parent(queue);
    PadPtr input(gst_element_get_static_pad(queue, "sink"));
    if (gst_pad_link(pad, input.get()) != GST_PAD_LINK_OK)
        postOutputFailure(shared.pipeline, "cannot connect a stream of the file to its decoder");
}

}  // namespace

MediaDevice::MediaDevice(const Request& request, std::shared_ptr<MediaOutputs> outputs)
    : m_shared(std::make_unique<PipelineShared>()) {
    m_shared->kind = request.device.kind;
    m_shared->demuxer = request.device.demuxer;
    m_shared->streamQueueBytes = request.device.streamQueueBytes;
    m_shared->title = request.title;
    m_shared->outputs = std::move(outputs);
}

MediaDevice::~MediaDevice() {
    {
        std::lock_guard lock(m_shared->mutex);  // waits for a branch being added
        m_shared->closing = true;
    }
    if (m_pipeline) gst_element_set_state(m_pipeline.get(), GST_STATE_NULL);
    if (m_bus) gst_bus_set_flushing(m_bus.get(), TRUE);  // drops messages holding elements
    m_pipeline.reset();
    m_bus.reset();
    m_shared.reset();  // the video window goes after its sink
}

MediaDevice::Opened MediaDevice::open(const Request& request,
                                      std::shared_ptr<MediaOutputs> outputs) {
    MediaSource source = makeMediaSource(request.device, request.path);
    if (!source.element) return {nullptr, source.failure};
    std::unique_ptr<MediaDevice> device(new MediaDevice(request, std::move(outputs)));
    if (auto failure = device->build(std::move(source.element))) return {nullptr, failure};
    if (gst_element_set_state(device->m_pipeline.get(), GST_STATE_PAUSED) ==
        GST_STATE_CHANGE_FAILURE) {
        auto failure = device->takeFailure();
        return {nullptr, failure ? failure
                                 : DeviceFailure{ErrorNumber::DeviceUnavailable,
                                                 "the pipeline would not start"}};
    }
    if (auto failure = device->waitUntil(Until::Ready)) return {nullptr, failure};
    return {std::move(device), std::nullopt};
}

std::optional<DeviceFailure> MediaDevice::build(ElementPtr source) {
    m_pipeline = adoptElement(gst_pipeline_new(nullptr));
    m_shared->pipeline = m_pipeline.get();
    m_bus.reset(gst_element_get_bus(m_pipeline.get()));
    dropUninterestingMessages(m_bus.get());

    GstElement* demuxer = gst_element_factory_make(m_shared->demuxer, nullptr);
    if (demuxer == nullptr)
        return DeviceFailure{ErrorNumber::DeviceUnavailable,
                             std::string("the ") + m_shared->demuxer + " element is missing"};
    gst_bin_add_many(GST_BIN(m_pipeline.get()), source.get(), demuxer, nullptr);
    if (!gst_element_link(source.get(), demuxer))
        return DeviceFailure{ErrorNumber::InternalError, "cannot connect the file to its demuxer"};
    // wavparse has its one stream pad from the start; avidemux adds one per
    // stream as it reads the header.
    if (PadPtr always{gst_element_get_static_pad(demuxer, "src")})
        onStream(demuxer, always.get(), m_shared.get());
    else
        g_signal_connect(demuxer, "pad-added", G_CALLBACK(onStream), m_shared.get());
    return std::nullopt;
}

std::optional<DeviceFailure> MediaDevice::play(Waiting waiting) {
    if (auto failure = takeFailure()) return failure;
    if (m_finished) return std::nullopt;
    if (gst_element_set_state(m_pipeline.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        auto failure = takeFailure();
        return failure ? failure
                       : DeviceFailure{ErrorNumber::DeviceUnavailable,
                                       "the device would not start playing"};
    }
    if (waiting == Waiting::No) return std::nullopt;
    return waitUntil(Until::Finished);
}

std::optional<DeviceFailure> MediaDevice::takeFailure() {
    while (MessagePtr message{gst_bus_pop(m_bus.get())}) {
        bool reached = false;
        if (auto failure = handle(message.get(), Until::Finished, reached)) return failure;
    }
    return std::nullopt;
}

std::optional<DeviceFailure> MediaDevice::handle(GstMessage* message, Until until, bool& reached) {
    const DeviceEvent event = toDeviceEvent(message);
    switch (event.kind) {
    case DeviceEventKind::Failed:
        return event.failure;
    case DeviceEventKind::Finished:
        m_finished = true;
        reached = until == Until::Finished;
        return std::nullopt;
    case DeviceEventKind::Ready:
        reached = until == Until::Ready;
        return std::nullopt;
    case DeviceEventKind::None:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<DeviceFailure> MediaDevice::waitUntil(Until until) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::uint64_t lastProgress = m_shared->progress.load();
    gint64 lastPosition = -1;
    auto lastProgressAt = start;
    for (;;) {
        const GstClockTime tick = GST_MSECOND * GstClockTime(kWaitTick.count());
        if (MessagePtr message{gst_bus_timed_pop(m_bus.get(), tick)}) {
            bool reached = false;
            if (auto failure = handle(message.get(), until, reached)) return failure;
            if (reached) return std::nullopt;
        }
        const auto now = Clock::now();
        if (until == Until::Finished && m_shared->userClosedAnOutput()) {
            m_finished = true;  // as if played to its end; "close" frees the window
            return std::nullopt;
        }
        if (until == Until::Ready) {
            if (now - start >= kOpenLimit)
                return DeviceFailure{ErrorNumber::DeviceUnavailable,
                                     "the device was not ready within " +
                                         std::to_string(kOpenLimit.count()) + " ms"};
            continue;
        }
        // Progress is data reaching an output, or the position moving on:
        // a sound server takes the last of the clip at once and then plays
        // it out for as long as its latency (up to seconds), with nothing
        // reaching the sink meanwhile.
        const std::uint64_t progress = m_shared->progress.load();
        gint64 position = -1;
        gst_element_query_position(m_pipeline.get(), GST_FORMAT_TIME, &position);
        if (progress != lastProgress || position != lastPosition) {
            lastProgress = progress;
            lastPosition = position;
            lastProgressAt = now;
        } else if (now - lastProgressAt >= kStallLimit) {
            return DeviceFailure{ErrorNumber::DeviceUnavailable,
                                 "playing stalled: nothing reached the outputs for " +
                                     std::to_string(kStallLimit.count()) + " ms"};
        }
    }
}

}  // namespace discmenu
