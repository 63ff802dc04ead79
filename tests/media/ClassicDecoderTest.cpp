// Our own decoder of the classic AVI video codecs against gst-libav's, on a
// clip per codec that ffmpeg wrote: every picture the same to the pixel
// after videoconvert to RGB. Damaged frames end the clip cleanly, and the
// menu's pipeline takes our decoder exactly for the codecs of its table.

#include <gtest/gtest.h>

#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/media/GstHandles.h"
#include "platform/media/classic/ClassicVideoDecoder.h"
#include "tests/media/MediaRig.h"

namespace discmenu::testing {
namespace {

struct Decoded {
    std::vector<std::string> pictures;  // RGB bytes of each, in order
    bool ended = false;                 // reached its end of stream
    std::string error;                  // the first error, if any
};

void linkToDecoder(GstElement*, GstPad* pad, gpointer decoder) {
    PadPtr input(gst_element_get_static_pad(GST_ELEMENT(decoder), "sink"));
    if (!gst_pad_is_linked(input.get())) gst_pad_link(pad, input.get());
}

// Pulls every picture from `sink` (an RGB appsink) of the playing
// `pipeline` until the end, an error, or 20 s; then stops the pipeline.
Decoded collect(GstElement* pipeline, GstElement* sink) {
    Decoded decoded;
    BusPtr bus(gst_element_get_bus(pipeline));
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < end) {
        GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), 50 * GST_MSECOND);
        if (sample != nullptr) {
            GstMapInfo map;
            GstBuffer* buffer = gst_sample_get_buffer(sample);
            if (gst_buffer_map(buffer, &map, GST_MAP_READ)) {
                decoded.pictures.emplace_back(reinterpret_cast<const char*>(map.data), map.size);
                gst_buffer_unmap(buffer, &map);
            }
            gst_sample_unref(sample);
            continue;
        }
        if (gst_app_sink_is_eos(GST_APP_SINK(sink))) {
            decoded.ended = true;
            break;
        }
        if (MessagePtr error{gst_bus_pop_filtered(bus.get(), GST_MESSAGE_ERROR)}) {
            GError* raw = nullptr;
            gst_message_parse_error(error.get(), &raw, nullptr);
            ErrorPtr owned(raw);
            decoded.error = raw->message;
            break;
        }
    }
    gst_element_set_state(pipeline, GST_STATE_NULL);
    return decoded;
}

// `decoder` (taken) ! videoconvert ! RGB appsink, added to `pipeline`;
// returns the sink.
GstElement* addPictureEnd(GstElement* pipeline, GstElement* decoder) {
    GstElement* convert = gst_element_factory_make("videoconvert", nullptr);
    GstElement* sink = gst_element_factory_make("appsink", nullptr);
    CapsPtr rgb(gst_caps_from_string("video/x-raw,format=RGB"));
    g_object_set(sink, "sync", FALSE, "caps", rgb.get(), nullptr);
    gst_bin_add_many(GST_BIN(pipeline), decoder, convert, sink, nullptr);
    gst_element_link_many(decoder, convert, sink, nullptr);
    return sink;
}

// Plays `file`'s video through `decoder` (taken) as fast as it decodes.
Decoded decodeWith(const std::string& file, GstElement* decoder) {
    ElementPtr pipeline = adoptElement(gst_pipeline_new(nullptr));
    GstElement* source = gst_element_factory_make("filesrc", nullptr);
    GstElement* demuxer = gst_element_factory_make("avidemux", nullptr);
    g_object_set(source, "location", (testMediaFolder() / file).c_str(), nullptr);
    gst_bin_add_many(GST_BIN(pipeline.get()), source, demuxer, nullptr);
    gst_element_link(source, demuxer);
    GstElement* sink = addPictureEnd(pipeline.get(), decoder);
    g_signal_connect(demuxer, "pad-added", G_CALLBACK(linkToDecoder), decoder);
    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
    return collect(pipeline.get(), sink);
}

// Plays `frames` of a stream with `caps` through `decoder` (taken).
Decoded decodeWith(GstCaps* caps, const std::vector<std::string>& frames, GstElement* decoder) {
    ElementPtr pipeline = adoptElement(gst_pipeline_new(nullptr));
    GstElement* source = gst_element_factory_make("appsrc", nullptr);
    g_object_set(source, "caps", caps, "format", GST_FORMAT_TIME, nullptr);
    gst_bin_add(GST_BIN(pipeline.get()), source);
    GstElement* sink = addPictureEnd(pipeline.get(), decoder);
    gst_element_link(source, decoder);
    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        GstBuffer* buffer = gst_buffer_new_memdup(frames[i].data(), frames[i].size());
        GST_BUFFER_PTS(buffer) = i * GST_SECOND / 15;
        GST_BUFFER_DURATION(buffer) = GST_SECOND / 15;
        gst_app_src_push_buffer(GST_APP_SRC(source), buffer);
    }
    gst_app_src_end_of_stream(GST_APP_SRC(source));
    return collect(pipeline.get(), sink);
}

struct CodecCase {
    const char* file;
    const char* libavDecoder;  // gst-libav's element for the same codec
};

void PrintTo(const CodecCase& c, std::ostream* os) { *os << c.file; }

class ClassicCodecs : public ::testing::TestWithParam<CodecCase> {};

TEST_P(ClassicCodecs, DecodeEveryPictureAsGstLibavDoes) {
    const CodecCase& c = GetParam();
    const Decoded ours = decodeWith(c.file, makeClassicVideoDecoder());
    const Decoded libav = decodeWith(c.file, gst_element_factory_make(c.libavDecoder, nullptr));
    EXPECT_TRUE(ours.ended) << ours.error;
    EXPECT_TRUE(libav.ended) << libav.error;
    EXPECT_EQ(static_cast<long long>(ours.pictures.size()), referenceOf(c.file).pictures);
    ASSERT_EQ(ours.pictures.size(), libav.pictures.size());
    for (std::size_t i = 0; i < ours.pictures.size(); ++i)
        EXPECT_TRUE(ours.pictures[i] == libav.pictures[i]) << "picture " << i << " differs";
}

constexpr CodecCase kCodecs[] = {
    {"cinepak_mute.avi", "avdec_cinepak"},     // RGB24
    {"msvideo1_mute.avi", "avdec_msvideo1"},   // RGB555
    {"msvideo1_8bit_mute.avi", "avdec_msvideo1"},  // PAL8, the palette from the header
    {"zmbv_mute.avi", "avdec_zmbv"},           // BGR0
    {"zmbv8_mute.avi", "avdec_zmbv"},          // PAL8
    {"huffyuv_mute.avi", "avdec_huffyuv"},     // YUV422P, with extra data
    {"msmpeg4_mute.avi", "avdec_msmpeg4"},     // YUV420P
    {"msmpeg4v2_mute.avi", "avdec_msmpeg4v2"}, // YUV420P
};
INSTANTIATE_TEST_SUITE_P(Rows, ClassicCodecs, ::testing::ValuesIn(kCodecs));

// Microsoft RLE, which ffmpeg cannot write, as the demuxer gives it: frames
// of run-length rows (bottom-up; a run is a count and a colour, two 4-bit
// colours a byte at depth 4; 0 0 ends a row, 0 1 the picture) with the
// palette in the caps, 256 native-endian 0x00RRGGBB entries.
std::vector<std::string> rleFrames(int depth) {
    std::vector<std::string> frames;
    for (int frame = 0; frame < 5; ++frame) {
        std::string bytes;
        for (int row = 0; row < 120; ++row) {
            const int first = (row + frame * 5) % (depth == 4 ? 16 : 256);
            const int second = (255 - row - frame * 3) % (depth == 4 ? 16 : 256);
            const char run[] = {80, char(depth == 4 ? first << 4 | second : first),
                                80, char(depth == 4 ? second << 4 | first : second), 0, 0};
            bytes.append(run, sizeof run);
        }
        bytes.append({0, 1});
        frames.push_back(bytes);
    }
    return frames;
}

CapsPtr rleCaps(int depth) {
    std::vector<guint32> palette(256);
    for (guint32 i = 0; i < palette.size(); ++i) palette[i] = (i * 0x010305u) & 0xffffffu;
    GstBuffer* paletteData = gst_buffer_new_memdup(palette.data(), palette.size() * 4);
    CapsPtr caps(gst_caps_new_simple("video/x-rle", "layout", G_TYPE_STRING, "microsoft", "depth",
                                     G_TYPE_INT, depth, "width", G_TYPE_INT, 160, "height",
                                     G_TYPE_INT, 120, "framerate", GST_TYPE_FRACTION, 15, 1,
                                     "palette_data", GST_TYPE_BUFFER, paletteData, nullptr));
    gst_buffer_unref(paletteData);
    return caps;
}

class ClassicRle : public ::testing::TestWithParam<int> {};

TEST_P(ClassicRle, DecodesEveryPictureAsGstLibavDoes) {
    const int depth = GetParam();
    const CapsPtr caps = rleCaps(depth);
    const auto frames = rleFrames(depth);
    const Decoded ours = decodeWith(caps.get(), frames, makeClassicVideoDecoder());
    const Decoded libav =
        decodeWith(caps.get(), frames, gst_element_factory_make("avdec_msrle", nullptr));
    EXPECT_TRUE(ours.ended) << ours.error;
    EXPECT_TRUE(libav.ended) << libav.error;
    EXPECT_EQ(ours.pictures.size(), frames.size());
    ASSERT_EQ(ours.pictures.size(), libav.pictures.size());
    for (std::size_t i = 0; i < ours.pictures.size(); ++i)
        EXPECT_TRUE(ours.pictures[i] == libav.pictures[i]) << "picture " << i << " differs";
}

INSTANTIATE_TEST_SUITE_P(Depths, ClassicRle, ::testing::Values(4, 8));

class DamagedClassicVideo : public ::testing::TestWithParam<const char*> {};

// Random bytes in the frames: the pictures libavcodec refuses are dropped,
// the clip still ends, on our element alone and in the menu's device; a
// clip none of whose pictures decodes is an invalid file at once.
TEST_P(DamagedClassicVideo, EndsCleanly) {
    ASSERT_TRUE(std::filesystem::exists(testMediaFolder() / GetParam()));
    const Decoded ours = decodeWith(GetParam(), makeClassicVideoDecoder());
    EXPECT_TRUE(ours.ended || !ours.error.empty());

    MediaRig rig;
    rig.playWaited(u"AviVideo", GetParam());
    // Played, or refused as a damaged file; never stalled.
    if (rig.control->lastError()) {
        EXPECT_EQ(rig.control->lastError()->number(), ErrorNumber::InvalidFileFormat)
            << rig.lastErrorText();
    }
    EXPECT_FALSE(rig.control->isOpen());
    EXPECT_EQ(rig.outputs->liveSinks(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, DamagedClassicVideo,
                         ::testing::Values("damaged_cinepak.avi", "damaged_msvideo1.avi",
                                           "damaged_msvideo1_8bit.avi",
                                           "damaged_zmbv.avi", "damaged_huffyuv.avi",
                                           "damaged_msmpeg4.avi"));

// The counting outputs, keeping the video sink so that a test can look at
// the pipeline it is in.
class SinkKeepingOutputs final : public MediaOutputs {
public:
    Output makeAudioOutput() override { return m_counting.makeAudioOutput(); }
    Output makeVideoOutput(const VideoFormat& format) override {
        Output output = m_counting.makeVideoOutput(format);
        std::lock_guard lock(m_mutex);
        if (output.sink) m_videoSink.reset(GST_ELEMENT(gst_object_ref(output.sink.get())));
        return output;
    }
    ElementPtr videoSink() {
        std::lock_guard lock(m_mutex);
        return ElementPtr(m_videoSink ? GST_ELEMENT(gst_object_ref(m_videoSink.get())) : nullptr);
    }

private:
    CountingOutputs m_counting;
    std::mutex m_mutex;
    ElementPtr m_videoSink;
};

struct PickCase {
    const char* file;
    int classicDecoders;  // our elements in the pipeline
    int decodebins;
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.file; }

class DecoderChoice : public ::testing::TestWithParam<PickCase> {};

TEST_P(DecoderChoice, ClassicCodecsGetOurDecoderAndTheRestDecodebin) {
    const PickCase& c = GetParam();
    auto outputs = std::make_shared<SinkKeepingOutputs>();
    MediaRig rig(outputs);
    rig.open(u"AviVideo", c.file);
    ASSERT_TRUE(rig.control->isOpen()) << rig.lastErrorText();
    ElementPtr sink = outputs->videoSink();
    ASSERT_TRUE(sink);
    ElementPtr pipeline(GST_ELEMENT(gst_element_get_parent(sink.get())));
    ASSERT_TRUE(pipeline);

    int classic = 0, decodebins = 0;
    GstIterator* elements = gst_bin_iterate_elements(GST_BIN(pipeline.get()));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(elements, &item) == GST_ITERATOR_OK) {
        auto* element = GST_ELEMENT(g_value_get_object(&item));
        if (G_TYPE_CHECK_INSTANCE_TYPE(element, classicVideoDecoderType())) ++classic;
        GstElementFactory* factory = gst_element_get_factory(element);
        if (factory != nullptr &&
            std::string(gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory))) == "decodebin")
            ++decodebins;
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(elements);
    EXPECT_EQ(classic, c.classicDecoders);
    EXPECT_EQ(decodebins, c.decodebins);
}

INSTANTIATE_TEST_SUITE_P(Rows, DecoderChoice,
                         ::testing::Values(PickCase{"cinepak_sound.avi", 1, 1},
                                           PickCase{"msvideo1_mute.avi", 1, 0},
                                           PickCase{"rawdib_mute.avi", 0, 1}));

}  // namespace
}  // namespace discmenu::testing
