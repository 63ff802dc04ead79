#include "player/PlayerPipeline.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <utility>

#include <gst/app/gstappsink.h>
#include <gst/pbutils/pbutils.h>
#include <gst/video/video.h>

#include "platform/media/GstHandles.h"
#include "platform/media/classic/AvCodecLibrary.h"
#include "platform/media/classic/ClassicVideoDecoder.h"
#include "platform/media/clip/ClipStream.h"
#include "platform/media/output/DesktopOutputs.h"
#include "player/ClipTexts.h"
#include "player/Ima4Decoder.h"
#include "player/PlayerLimits.h"

namespace discmenu::player {

struct Picture::Mapping {
    GstVideoFrame frame;
};

Picture::Picture(GstSample* sample) : m_sample(sample), m_mapping(std::make_unique<Mapping>()) {
    GstVideoInfo info;
    GstCaps* caps = gst_sample_get_caps(sample);
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    m_mapped = caps != nullptr && buffer != nullptr && gst_video_info_from_caps(&info, caps) &&
               GST_VIDEO_INFO_FORMAT(&info) == GST_VIDEO_FORMAT_BGRx &&
               gst_video_frame_map(&m_mapping->frame, &info, buffer, GST_MAP_READ);
}

Picture::~Picture() {
    if (m_mapped) gst_video_frame_unmap(&m_mapping->frame);
    gst_sample_unref(m_sample);
}

const unsigned char* Picture::pixels() const {
    return static_cast<const unsigned char*>(GST_VIDEO_FRAME_PLANE_DATA(&m_mapping->frame, 0));
}
int Picture::stride() const { return GST_VIDEO_FRAME_PLANE_STRIDE(&m_mapping->frame, 0); }
int Picture::width() const { return GST_VIDEO_FRAME_WIDTH(&m_mapping->frame); }
int Picture::height() const { return GST_VIDEO_FRAME_HEIGHT(&m_mapping->frame); }

std::optional<std::chrono::nanoseconds> Picture::time() const {
    const GstBuffer* buffer = gst_sample_get_buffer(m_sample);
    if (buffer == nullptr || !GST_BUFFER_PTS_IS_VALID(buffer)) return std::nullopt;
    return std::chrono::nanoseconds(GST_BUFFER_PTS(buffer));
}

std::optional<std::chrono::nanoseconds> Picture::duration() const {
    const GstBuffer* buffer = gst_sample_get_buffer(m_sample);
    if (buffer == nullptr || !GST_BUFFER_DURATION_IS_VALID(buffer)) return std::nullopt;
    return std::chrono::nanoseconds(GST_BUFFER_DURATION(buffer));
}

namespace {

// decodebin's answers to autoplug-select (its GstAutoplugSelectResult,
// which no public header declares).
constexpr int kAutoplugTry = 0;
constexpr int kAutoplugSkip = 2;

// Our decoder of the classic codecs, as a factory decodebin can choose:
// ranked above gst-libav's decoders, and chosen only for a stream it takes
// (autoplug-select asks). Registered in this process only.
GstElementFactory* classicFactory() {
    static GstElementFactory* const factory = [] {
        gst_element_register(nullptr, "discmenuclassicdec", GST_RANK_PRIMARY + 1, classicVideoDecoderType());
        return gst_element_factory_find("discmenuclassicdec");
    }();
    return factory;
}

std::string_view mediaOf(const GstCaps* caps) {
    if (caps == nullptr || gst_caps_is_empty(caps) || gst_caps_is_any(caps)) return {};
    return gst_structure_get_name(gst_caps_get_structure(caps, 0));
}

std::string codecDescription(const GstCaps* caps) {
    // A QuickTime or AVI codec GStreamer has no name for comes as its four
    // letters.
    constexpr std::string_view unknown = "video/x-gst-fourcc-";
    if (mediaOf(caps).starts_with(unknown))
        return "an unknown codec (\"" + std::string(mediaOf(caps).substr(unknown.size())) + "\")";
    GCharPtr text(gst_pb_utils_get_codec_description(caps));
    if (text) return text.get();
    return std::string(mediaOf(caps));
}

}  // namespace

struct PlayerPipeline::Shared : std::enable_shared_from_this<PlayerPipeline::Shared> {
    PipelineOptions options;
    PipelineEvents events;
    Post post;
    ElementPtr pipeline;
    DesktopOutputs outputs;

    std::mutex mutex;  // guards what the streaming threads set below
    GstElement* volume = nullptr;
    double volumeLevel = 1.0;
    bool muted = false;
    std::string missingDecoder;  // a stream no decoder takes, as the bus learns of it

    std::atomic<bool> pictures{false};
    std::atomic<bool> sound{false};
    // On the owner's thread only:
    bool faulted = false;
    bool ready = false;
    std::optional<std::chrono::nanoseconds> length;

    Shared(PipelineOptions opts, PipelineEvents evs, Post p)
        : options(opts), events(std::move(evs)), post(std::move(p)), outputs(desktopSettings()) {}

    static DesktopSettings desktopSettings() {
        DesktopSettings settings;
        if (const char* display = std::getenv("DISPLAY")) settings.display = display;
        if (const char* server = std::getenv("PULSE_SERVER")) settings.pulseServer = server;
        if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) settings.runtimeDirectory = runtime;
        return settings;
    }

    // Runs `work` on the owner's thread, unless the pipeline is gone by then.
    void later(std::function<void(Shared&)> work) {
        post([weak = weak_from_this(), work = std::move(work)] {
            if (auto shared = weak.lock()) work(*shared);
        });
    }

    void fault(const std::string& what) {
        if (faulted) return;
        faulted = true;
        if (pipeline) gst_element_set_state(pipeline.get(), GST_STATE_NULL);
        if (events.fault) events.fault(what);
    }
    void faultLater(std::string what) {
        later([what = std::move(what)](Shared& shared) { shared.fault(what); });
    }
};

namespace {

using Shared = PlayerPipeline::Shared;

// Streaming threads: a new picture for the window.
GstFlowReturn handOn(GstSample* sample, Shared& shared) {
    if (sample == nullptr) return GST_FLOW_ERROR;
    auto picture = std::make_shared<const Picture>(sample);
    if (!picture->valid()) return GST_FLOW_OK;
    shared.later([picture](Shared& s) {
        if (!s.faulted && s.events.picture) s.events.picture(picture);
    });
    return GST_FLOW_OK;
}
// A sample of our own with the same picture. appsink keeps one sample for
// its preroll, hands that one out, and writes the next preroll (a seek while
// paused) into it again, which it cannot do while the window still holds
// it (GStreamer then reports a critical "gst_sample_is_writable" and leaves
// the old caps). The copy shares the buffer and caps: no pixels are copied.
GstSample* ownSample(GstSample* pulled) {
    if (pulled == nullptr) return nullptr;
    GstSample* own = gst_sample_new(gst_sample_get_buffer(pulled), gst_sample_get_caps(pulled),
                                    gst_sample_get_segment(pulled), nullptr);
    gst_sample_unref(pulled);
    return own;
}
GstFlowReturn onPreroll(GstAppSink* sink, gpointer data) {
    return handOn(ownSample(gst_app_sink_pull_preroll(sink)), *static_cast<Shared*>(data));
}
GstFlowReturn onSample(GstAppSink* sink, gpointer data) {
    return handOn(ownSample(gst_app_sink_pull_sample(sink)), *static_cast<Shared*>(data));
}

// Each stream's caps as decodebin finds them, before a decoder is chosen:
// a picture size no clip has, or a still picture, ends it here.
// Whether `caps` are those of a still picture: a file of a picture's kind
// has no frame rate, while a stream of pictures a demuxer found in a clip
// has one (Motion JPEG's pictures are image/jpeg too).
bool isStillPicture(const GstCaps* caps) {
    return mediaOf(caps).starts_with("image/") && !gst_structure_has_field(gst_caps_get_structure(caps, 0), "framerate");
}

gboolean onContinue(GstElement*, GstPad*, GstCaps* caps, gpointer data) {
    auto& shared = *static_cast<Shared*>(data);
    const std::string_view media = mediaOf(caps);
    if (isStillPicture(caps)) {
        shared.faultLater("is a still picture (" + codecDescription(caps) + "), not a video");
        return FALSE;
    }
    if (!media.starts_with("video/")) return TRUE;
    const GstStructure* structure = gst_caps_get_structure(caps, 0);
    int width = 0;
    int height = 0;
    const bool hasWidth = gst_structure_get_int(structure, "width", &width);
    const bool hasHeight = gst_structure_get_int(structure, "height", &height);
    if (!hasWidth && !hasHeight) return TRUE;
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide ||
        static_cast<long long>(width) * height > kLargestArea) {
        shared.faultLater(pictureSizeFault(width, height));
        return FALSE;
    }
    return TRUE;
}

int onSelect(GstElement*, GstPad*, GstCaps* caps, GstElementFactory* factory, gpointer) {
    if (factory == classicFactory() && !classicVideoDecodable(caps)) return kAutoplugSkip;
    return kAutoplugTry;
}

void onUnknownType(GstElement*, GstPad*, GstCaps* caps, gpointer data) {
    auto& shared = *static_cast<Shared*>(data);
    const std::string what = codecDescription(caps);
    const std::string_view media = mediaOf(caps);
    if (media.starts_with("video/")) {
        shared.faultLater(noPictureDecoderFault(what));
    } else if (media.starts_with("audio/")) {
        shared.later([what](Shared& s) {
            if (s.events.warning) s.events.warning(noSoundDecoderWarning(what));
        });
    } else {
        std::lock_guard lock(shared.mutex);
        shared.missingDecoder = what;
    }
}

void discard(GstElement* floating) { gst_object_unref(gst_object_ref_sink(floating)); }

// Makes `factories` and `sink` (taken), adds them to the pipeline, links
// them in order and `pad` to the first. False when one is missing.
bool addChain(Shared& shared, GstPad* pad, std::initializer_list<const char*> factories, GstElement* sink,
              GstElement** named = nullptr, const char* namedFactory = nullptr) {
    std::vector<GstElement*> chain;
    for (const char* factory : factories) {
        GstElement* element = gst_element_factory_make(factory, nullptr);
        if (element == nullptr) {
            for (GstElement* made : chain) discard(made);
            discard(sink);
            return false;
        }
        if (named != nullptr && std::string_view(factory) == namedFactory) *named = element;
        chain.push_back(element);
    }
    chain.push_back(sink);
    for (GstElement* element : chain) gst_bin_add(GST_BIN(shared.pipeline.get()), element);
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) gst_element_link(chain[i], chain[i + 1]);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) gst_element_sync_state_with_parent(*it);
    PadPtr head(gst_element_get_static_pad(chain.front(), "sink"));
    return gst_pad_link(pad, head.get()) == GST_PAD_LINK_OK;
}

GstElement* pictureSink(Shared& shared) {
    GstElement* sink = gst_element_factory_make("appsink", nullptr);
    if (sink == nullptr) return nullptr;
    CapsPtr caps(gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", nullptr));
    gst_app_sink_set_caps(GST_APP_SINK(sink), caps.get());
    // Frames are shown at their time: the sink waits for the clock, and
    // holds no frame of its own beyond the one being handed on.
    g_object_set(sink, "sync", TRUE, "enable-last-sample", FALSE, "max-buffers", 2u, nullptr);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_preroll = onPreroll;
    callbacks.new_sample = onSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, &shared, nullptr);
    return sink;
}

GstElement* soundSink(Shared& shared) {
    if (shared.options.sound) {
        Output output = shared.outputs.makeAudioOutput();
        if (output.sink) {
            // Handed on as a new element would be, floating, for the bin to take.
            GstElement* sink = output.sink.release();
            g_object_force_floating(G_OBJECT(sink));
            return sink;
        }
        shared.later([reason = output.failure](Shared& s) {
            if (s.events.warning) s.events.warning(noSoundOutputWarning(reason));
        });
    }
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    if (sink != nullptr) g_object_set(sink, "sync", TRUE, nullptr);
    return sink;
}

// A decoded stream: pictures to the window, sound to the speakers, anything
// else nowhere.
void onDecoded(GstElement*, GstPad* pad, gpointer data) {
    auto& shared = *static_cast<Shared*>(data);
    CapsPtr caps(gst_pad_get_current_caps(pad));
    if (!caps) caps.reset(gst_pad_query_caps(pad, nullptr));
    const std::string_view media = mediaOf(caps.get());
    if (media == "video/x-raw") {
        GstElement* sink = pictureSink(shared);
        if (sink == nullptr || !addChain(shared, pad, {"videoconvert"}, sink))
            return shared.faultLater("cannot be shown: the videoconvert or appsink element is missing");
        shared.pictures = true;
    } else if (media == "audio/x-raw") {
        GstElement* sink = soundSink(shared);
        GstElement* volume = nullptr;
        if (sink == nullptr ||
            !addChain(shared, pad, {"audioconvert", "audioresample", "volume"}, sink, &volume, "volume"))
            return shared.faultLater("cannot be heard: an audioconvert, audioresample or volume element is missing");
        std::lock_guard lock(shared.mutex);
        shared.volume = volume;
        g_object_set(volume, "volume", shared.volumeLevel, "mute", gboolean(shared.muted), nullptr);
        shared.sound = true;
    } else if (GstElement* sink = gst_element_factory_make("fakesink", nullptr)) {
        addChain(shared, pad, {}, sink);
    }
}

std::string errorText(Shared& shared, GstMessage* message) {
    GError* raw = nullptr;
    gst_message_parse_error(message, &raw, nullptr);
    ErrorPtr error(raw);
    std::string missing;
    {
        std::lock_guard lock(shared.mutex);
        missing = shared.missingDecoder;
    }
    return gstreamerFault(error ? error->domain : 0, error ? error->code : 0,
                          error && error->message ? error->message : "", missing);
}

void onMessage(Shared& shared, GstMessage* message) {
    if (shared.faulted) return;
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR: shared.fault(errorText(shared, message)); break;
    case GST_MESSAGE_EOS:
        if (shared.events.ended) shared.events.ended();
        break;
    case GST_MESSAGE_ELEMENT:
        if (gst_is_missing_plugin_message(message)) {
            GCharPtr text(gst_missing_plugin_message_get_description(message));
            std::lock_guard lock(shared.mutex);
            if (text && shared.missingDecoder.empty()) shared.missingDecoder = text.get();
        }
        break;
    case GST_MESSAGE_ASYNC_DONE: {
        if (shared.ready || GST_MESSAGE_SRC(message) != GST_OBJECT(shared.pipeline.get())) break;
        if (!shared.pictures && !shared.sound) {
            std::string missing;
            {
                std::lock_guard lock(shared.mutex);
                missing = shared.missingDecoder;
            }
            shared.fault(nothingToPlayFault(missing));
            break;
        }
        gint64 length = 0;
        if (gst_element_query_duration(shared.pipeline.get(), GST_FORMAT_TIME, &length) && length > 0) {
            shared.length = std::chrono::nanoseconds(length);
            if (*shared.length >= kLongestClip) {
                shared.fault(lengthFault(*shared.length));
                break;
            }
        }
        shared.ready = true;
        if (shared.events.ready) shared.events.ready();
        break;
    }
    default: break;
    }
}

GstBusSyncReply onBus(GstBus*, GstMessage* message, gpointer data) {
    auto& shared = *static_cast<Shared*>(data);
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR:
    case GST_MESSAGE_EOS:
    case GST_MESSAGE_ELEMENT:
    case GST_MESSAGE_ASYNC_DONE:
        shared.later([held = std::shared_ptr<GstMessage>(gst_message_ref(message), gst_message_unref)](Shared& s) {
            onMessage(s, held.get());
        });
        break;
    default: break;
    }
    return GST_BUS_DROP;
}

}  // namespace

PlayerPipeline::PlayerPipeline(OpenedClip clip, PipelineOptions options, PipelineEvents events, Post post)
    : m_shared(std::make_shared<Shared>(options, std::move(events), std::move(post))) {
    Shared& shared = *m_shared;
    shared.pipeline = adoptElement(gst_pipeline_new("discmenu-player"));
    GstElement* source = gst_element_factory_make("giostreamsrc", nullptr);
    GstElement* decoder = gst_element_factory_make("decodebin", nullptr);
    if (!shared.pipeline || source == nullptr || decoder == nullptr) {
        if (source) discard(source);
        if (decoder) discard(decoder);
        ::close(clip.fd);
        shared.faultLater("cannot be read: GStreamer's giostreamsrc or decodebin element is missing");
        return;
    }
    // Pictures and sound keep time by the system's monotonic clock, not by
    // the sound server's: after a seek while playing and a pause, the sound
    // output's clock was seen to jump by hundreds of years, and the pictures
    // then waited for that time and stood still while the sound played on.
    // The sound output follows the system clock (it skews its samples), so
    // the two stay together.
    GstClock* clock = gst_system_clock_obtain();
    gst_pipeline_use_clock(GST_PIPELINE(shared.pipeline.get()), clock);
    gst_object_unref(clock);
    GInputStream* stream = newClipStream(clip.fd, {}, 0, clip.size);
    g_object_set(source, "stream", stream, nullptr);
    g_object_unref(stream);
    classicFactory();
    registerIma4Decoder();
    // libavcodec loads beside the file's first reads, for a stream of a
    // classic codec.
    startLoadingAvCodec();
    g_signal_connect(decoder, "autoplug-continue", G_CALLBACK(onContinue), &shared);
    g_signal_connect(decoder, "autoplug-select", G_CALLBACK(onSelect), &shared);
    g_signal_connect(decoder, "unknown-type", G_CALLBACK(onUnknownType), &shared);
    g_signal_connect(decoder, "pad-added", G_CALLBACK(onDecoded), &shared);
    gst_bin_add_many(GST_BIN(shared.pipeline.get()), source, decoder, nullptr);
    gst_element_link(source, decoder);
    BusPtr bus(gst_element_get_bus(shared.pipeline.get()));
    gst_bus_set_sync_handler(bus.get(), onBus, &shared, nullptr);
}

PlayerPipeline::~PlayerPipeline() {
    // Stopping joins the streaming threads, which use `shared` by address.
    if (m_shared->pipeline) {
        gst_element_set_state(m_shared->pipeline.get(), GST_STATE_NULL);
        BusPtr bus(gst_element_get_bus(m_shared->pipeline.get()));
        gst_bus_set_sync_handler(bus.get(), nullptr, nullptr, nullptr);
    }
}

void PlayerPipeline::open() {
    if (m_shared->faulted || !m_shared->pipeline) return;
    if (gst_element_set_state(m_shared->pipeline.get(), GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
        m_shared->faultLater("cannot be read: the pipeline does not start");
}

void PlayerPipeline::play() {
    if (!m_shared->faulted && m_shared->pipeline) gst_element_set_state(m_shared->pipeline.get(), GST_STATE_PLAYING);
}

void PlayerPipeline::pause() {
    if (!m_shared->faulted && m_shared->pipeline) gst_element_set_state(m_shared->pipeline.get(), GST_STATE_PAUSED);
}

void PlayerPipeline::seek(std::chrono::nanoseconds to) {
    if (m_shared->faulted || !m_shared->pipeline) return;
    gst_element_seek_simple(m_shared->pipeline.get(), GST_FORMAT_TIME,
                            GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                            std::max<gint64>(0, to.count()));
}

std::optional<std::chrono::nanoseconds> PlayerPipeline::position() const {
    gint64 at = 0;
    if (m_shared->faulted || !m_shared->pipeline ||
        !gst_element_query_position(m_shared->pipeline.get(), GST_FORMAT_TIME, &at) || at < 0)
        return std::nullopt;
    return std::chrono::nanoseconds(at);
}

std::optional<std::chrono::nanoseconds> PlayerPipeline::duration() const { return m_shared->length; }
bool PlayerPipeline::hasPictures() const { return m_shared->pictures; }
bool PlayerPipeline::hasSound() const { return m_shared->sound; }

void PlayerPipeline::setVolume(double volume) {
    std::lock_guard lock(m_shared->mutex);
    m_shared->volumeLevel = std::clamp(volume, 0.0, 1.0);
    if (m_shared->volume) g_object_set(m_shared->volume, "volume", m_shared->volumeLevel, nullptr);
}

void PlayerPipeline::setMuted(bool muted) {
    std::lock_guard lock(m_shared->mutex);
    m_shared->muted = muted;
    if (m_shared->volume) g_object_set(m_shared->volume, "mute", gboolean(muted), nullptr);
}

}  // namespace discmenu::player
