/*
 * Plays one clip through one GStreamer pipeline: open builds it, takes it to PAUSED and waits for
 * the preroll, play sets it to PLAYING and, if asked, waits for the end, and the destructor stops
 * it. News from the pipeline comes back as bus messages, which handle turns into a failure, a
 * finished mark or the event being waited for, and through m_shared, which also holds the outputs.
 * Nothing reads the bus between calls, so an end or a failure during background play is noticed
 * only at the next call that does.
 */
#include "platform/media/pipeline/MediaDevice.h"

#include <chrono>
#include <mutex>
#include <string>

#include "base/Text.h"
#include "platform/media/clip/MediaLimits.h"
#include "platform/media/clip/MediaSource.h"
#include "platform/media/pipeline/BusEvents.h"
#include "platform/media/pipeline/PipelineShared.h"

namespace discmenu {

std::optional<MediaDevice::Request> deviceRequest(const DiscDrive& drive,
                                                  std::u16string_view deviceType,
                                                  std::u16string_view fileName) {
    const std::optional<DeviceKindInfo> device = deviceKindNamed(deviceType);
    if (!device) return std::nullopt;
    // The file name part names the video window.
    const std::size_t slash = fileName.find_last_of(u"\\/");
    // MEDIA\INTRO.AVI gives INTRO.AVI, and a name without a separator is used whole. A name ending
    // in a separator gives an empty title, since substr accepts a start equal to the length.
    const std::u16string_view title =
        slash == std::u16string_view::npos ? fileName : fileName.substr(slash + 1);
    return MediaDevice::Request{*device, drive.resolve(fileName), toUtf8(title)};
}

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
    // Done with the mutex released: going to NULL waits for the streaming threads, and one of them
    // blocked on that mutex would never end. GStreamer also requires NULL before an element's last
    // reference is dropped.
    if (m_pipeline) gst_element_set_state(m_pipeline.get(), GST_STATE_NULL);
    if (m_bus) gst_bus_set_flushing(m_bus.get(), TRUE);  // drops messages holding elements
    m_pipeline.reset();
    m_bus.reset();
    m_shared.reset();  // the video window goes after its sink
}

DeviceKind MediaDevice::kind() const { return m_shared->kind; }

MediaDevice::Opened MediaDevice::open(const Request& request,
                                      std::shared_ptr<MediaOutputs> outputs) {
    MediaSource source = makeMediaSource(request.device, request.path);
    if (!source.element) return {nullptr, source.failure};
    // From here the device owns what is built, so each early return below also stops and frees the
    // pipeline through the destructor.
    std::unique_ptr<MediaDevice> device(new MediaDevice(request, std::move(outputs)));
    if (auto failure = device->build(std::move(source.element))) return {nullptr, failure};
    if (gst_element_set_state(device->m_pipeline.get(), GST_STATE_PAUSED) ==
        GST_STATE_CHANGE_FAILURE) {
        // The state change itself tells only that it failed; the reason, if an element posted one,
        // is on the bus.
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
    // Installed before the first state change, so that the filter sees the messages of the start
    // as well.
    dropUninterestingMessages(m_bus.get());

    GstElement* demuxer = gst_element_factory_make(m_shared->demuxer, nullptr);
    if (demuxer == nullptr)
        return DeviceFailure{ErrorNumber::DeviceUnavailable,
                             std::string("the ") + m_shared->demuxer + " element is missing"};
    // Elements must share a bin before they can be linked. The bin takes over the demuxer's
    // floating reference, so a failed link needs no cleanup of its own.
    gst_bin_add_many(GST_BIN(m_pipeline.get()), source.get(), demuxer, nullptr);
    if (!gst_element_link(source.get(), demuxer))
        return DeviceFailure{ErrorNumber::InternalError, "cannot connect the file to its demuxer"};
    linkStreams(*m_shared, demuxer);
    return std::nullopt;
}

std::optional<DeviceFailure> MediaDevice::play(Waiting waiting) {
    if (auto failure = takeFailure()) return failure;
    // A finished clip is not started again. The takeFailure above may have just set this mark,
    // which is why it is tested second.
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

// Reads the bus without waiting, until it is empty or a failure turns up; messages behind that
// failure stay for the next call. An end met on the way is kept in m_finished.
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

std::optional<DeviceFailure> MediaDevice::playOutTail() {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + m_shared->outputsTail();
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(end - Clock::now());
        // Also keeps a negative rest out of the unsigned GstClockTime, where -1 would mean waiting
        // without limit.
        if (left.count() <= 0) return std::nullopt;
        // The filtered pop discards other messages, which is harmless as the end has already been
        // noted. The rest is worked out anew each turn: with a tail of 200 ms, a message at 50 ms
        // that is no failure leaves 150 ms to wait.
        if (MessagePtr message{
                gst_bus_timed_pop_filtered(m_bus.get(), GstClockTime(left.count()), GST_MESSAGE_ERROR)}) {
            bool reached = false;
            if (auto failure = handle(message.get(), Until::Finished, reached)) return failure;
        }
    }
}

std::optional<DeviceFailure> MediaDevice::waitUntil(Until until) {
    // The open and stall limits (MediaLimits.h, milliseconds) are what the
    // caller is promised: they are counted on the steady clock, which no
    // change of the wall clock moves. The clip's own length is kept by the
    // pipeline's clock (GStreamer's system clock, monotonic, or the sound
    // server's), whose end arrives here as the end-of-stream message; the
    // bus's timeout only paces the looks at the progress.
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
            if (reached) return until == Until::Finished ? playOutTail() : std::nullopt;
        }
        const auto now = Clock::now();
        if (until == Until::Finished && m_shared->userClosedAnOutput()) {
            m_finished = true;  // as if played to its end; "close" frees the window
            return std::nullopt;
        }
        if (until == Until::Ready) {
            // Counted from the start of the wait, whatever messages arrive meanwhile. It is tested
            // only when the pop returns, so the failure can come up to about one tick late.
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
        // A failed query leaves -1, so repeated failures count as no movement and cannot hide a
        // stall.
        gst_element_query_position(m_pipeline.get(), GST_FORMAT_TIME, &position);
        if (progress != lastProgress || position != lastPosition) {
            lastProgress = progress;
            lastPosition = position;
            // A change in either value restarts the stall limit. If the count stays at 500 while
            // the position goes from 9.8 s to 9.9 s, the clip is still playing; if both stand
            // still from second 12 on, the first look at or after 12 s plus kStallLimit fails the
            // device.
            lastProgressAt = now;
        } else if (now - lastProgressAt >= kStallLimit) {
            return DeviceFailure{ErrorNumber::DeviceUnavailable,
                                 "playing stalled: nothing reached the outputs for " +
                                     std::to_string(kStallLimit.count()) + " ms"};
        }
    }
}

}  // namespace discmenu
