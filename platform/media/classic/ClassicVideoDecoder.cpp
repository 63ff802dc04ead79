#include "platform/media/classic/ClassicVideoDecoder.h"

#include <gst/video/gstvideodecoder.h>
#include <gst/video/video.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <vector>

#include "platform/media/classic/AvCodecLibrary.h"
#include "platform/media/classic/ClassicVideoCodecs.h"

GST_DEBUG_CATEGORY_STATIC(classic_video_debug);
#define GST_CAT_DEFAULT classic_video_debug

namespace {

using discmenu::AvCodecLibrary;

// What one stream's decoding holds; made in set_format, freed in stop.
struct Decoding {
    const AvCodecLibrary* av = nullptr;
    AVCodecContext* context = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* picture = nullptr;
    const char* codecName = "";
    std::array<uint8_t, AVPALETTE_SIZE> palette{};
    bool paletted = false;
    std::vector<uint8_t> input;  // one compressed picture and libavcodec's padding
    GstVideoCodecState* inputState = nullptr;
    // The picture shape the source pad last agreed on.
    GstVideoFormat shownFormat = GST_VIDEO_FORMAT_UNKNOWN;
    int shownWidth = 0;   // pixels
    int shownHeight = 0;  // pixels

    ~Decoding() {
        if (av != nullptr) {
            av->freeContext(&context);
            av->packetFree(&packet);
            av->frameFree(&picture);
        }
        if (inputState != nullptr) gst_video_codec_state_unref(inputState);
    }
};

}  // namespace

struct DiscmenuClassicVideoDecoder {
    GstVideoDecoder parent;
    Decoding* decoding;  // null between streams
};

struct DiscmenuClassicVideoDecoderClass {
    GstVideoDecoderClass parent;
};

G_DEFINE_TYPE(DiscmenuClassicVideoDecoder, discmenu_classic_video_decoder, GST_TYPE_VIDEO_DECODER)

namespace {

DiscmenuClassicVideoDecoder* self(GstVideoDecoder* decoder) {
    return reinterpret_cast<DiscmenuClassicVideoDecoder*>(decoder);
}

void endDecoding(GstVideoDecoder* decoder) {
    delete self(decoder)->decoding;
    self(decoder)->decoding = nullptr;
}

// Hands libavcodec the stream's description as gst-libav does: size, bits
// per pixel ("bpp", or "depth" for RLE), extra data and palette.
bool describeStream(Decoding& d, const GstStructure* stream) {
    gst_structure_get_int(stream, "width", &d.context->width);
    gst_structure_get_int(stream, "height", &d.context->height);
    int bits = 0;
    if (gst_structure_get_int(stream, "bpp", &bits) || gst_structure_get_int(stream, "depth", &bits))
        d.context->bits_per_coded_sample = bits;
    // One thread: these codecs gain nothing from libavcodec's threads, and
    // one picture in gives one picture out at once.
    d.context->thread_count = 1;

    if (const GValue* value = gst_structure_get_value(stream, "codec_data");
        value != nullptr && GST_VALUE_HOLDS_BUFFER(value)) {
        GstBuffer* extra = gst_value_get_buffer(value);
        const gsize size = gst_buffer_get_size(extra);
        if (size > INT_MAX - AV_INPUT_BUFFER_PADDING_SIZE) return false;
        // The context frees its extradata itself, so libavutil allocates it.
        d.context->extradata =
            static_cast<uint8_t*>(d.av->mallocz(size + AV_INPUT_BUFFER_PADDING_SIZE));
        if (d.context->extradata == nullptr) return false;
        gst_buffer_extract(extra, 0, d.context->extradata, size);
        d.context->extradata_size = static_cast<int>(size);
    }
    // A palette shorter than 256 entries (4-bit RLE) leaves the rest black.
    if (const GValue* value = gst_structure_get_value(stream, "palette_data");
        value != nullptr && GST_VALUE_HOLDS_BUFFER(value)) {
        gst_buffer_extract(gst_value_get_buffer(value), 0, d.palette.data(), d.palette.size());
        d.paletted = true;
    }
    return true;
}

gboolean setFormat(GstVideoDecoder* decoder, GstVideoCodecState* state) {
    endDecoding(decoder);
    const auto codec = discmenu::classicCodecOf(state->caps);
    const AvCodecLibrary* av = discmenu::avCodecLibrary();
    if (!codec || av == nullptr) {
        GST_ELEMENT_ERROR(decoder, CORE, NEGOTIATION,
                          ("this video's codec has no decoder here (libavcodec missing)"),
                          ("caps %" GST_PTR_FORMAT, static_cast<void*>(state->caps)));
        return FALSE;
    }
    auto* d = new Decoding;
    self(decoder)->decoding = d;
    d->av = av;
    d->codecName = codec->name;
    d->inputState = gst_video_codec_state_ref(state);
    const AVCodec* found = av->findDecoder(codec->id);
    d->context = found != nullptr ? av->allocContext(found) : nullptr;
    d->packet = av->packetAlloc();
    d->picture = av->frameAlloc();
    if (d->context == nullptr || d->packet == nullptr || d->picture == nullptr ||
        !describeStream(*d, gst_caps_get_structure(state->caps, 0)) ||
        av->openContext(d->context, found, nullptr) < 0) {
        // The stream's description is the file's: a stream error.
        GST_ELEMENT_ERROR(decoder, STREAM, DECODE,
                          ("libavcodec cannot open its %s decoder for this video", codec->name),
                          ("caps %" GST_PTR_FORMAT, static_cast<void*>(state->caps)));
        endDecoding(decoder);
        return FALSE;
    }
    return TRUE;
}

// Makes the source pad's caps follow the decoded pictures' shape.
bool showAs(GstVideoDecoder* decoder, Decoding& d, GstVideoFormat format, int width, int height) {
    if (format == d.shownFormat && width == d.shownWidth && height == d.shownHeight) return true;
    gst_video_codec_state_unref(
        gst_video_decoder_set_output_state(decoder, format, width, height, d.inputState));
    if (!gst_video_decoder_negotiate(decoder)) return false;
    d.shownFormat = format;
    d.shownWidth = width;
    d.shownHeight = height;
    return true;
}

// Copies the picture into the frame's output buffer, row by row within
// both sides' strides. For the table's formats each plane holds one
// component, or all of them for packed formats; RGB8P's second plane is
// the palette.
bool copyPicture(const AVFrame& picture, const GstVideoInfo& info, GstBuffer* buffer) {
    GstVideoFrame shown;
    if (!gst_video_frame_map(&shown, &info, buffer, GST_MAP_WRITE)) return false;
    bool copied = true;
    const bool paletted = GST_VIDEO_INFO_FORMAT(&info) == GST_VIDEO_FORMAT_RGB8P;
    for (guint plane = 0; plane < GST_VIDEO_FRAME_N_PLANES(&shown) && copied; ++plane) {
        auto* to = static_cast<uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&shown, plane));
        if (paletted && plane == 1) {
            std::memcpy(to, picture.data[1], AVPALETTE_SIZE);
            continue;
        }
        const int rows = GST_VIDEO_FRAME_COMP_HEIGHT(&shown, plane);
        const int rowBytes =
            GST_VIDEO_FRAME_COMP_WIDTH(&shown, plane) * GST_VIDEO_FRAME_COMP_PSTRIDE(&shown, plane);
        const int toStride = GST_VIDEO_FRAME_PLANE_STRIDE(&shown, plane);
        const int fromStride = picture.linesize[plane];
        if (picture.data[plane] == nullptr || fromStride < rowBytes || toStride < rowBytes) {
            copied = false;
            break;
        }
        for (int row = 0; row < rows; ++row)
            std::memcpy(to + std::ptrdiff_t(row) * toStride,
                        picture.data[plane] + std::ptrdiff_t(row) * fromStride, rowBytes);
    }
    gst_video_frame_unmap(&shown);
    return copied;
}

GstFlowReturn showPicture(GstVideoDecoder* decoder, Decoding& d, GstVideoCodecFrame* frame) {
    const AVFrame& picture = *d.picture;
    const auto pixels = static_cast<AVPixelFormat>(picture.format);
    const GstVideoFormat format = discmenu::videoFormatOfPixels(pixels);
    if (format == GST_VIDEO_FORMAT_UNKNOWN) {
        gst_video_decoder_drop_frame(decoder, frame);
        GST_ELEMENT_ERROR(decoder, STREAM, FORMAT,
                          ("libavcodec's %s decoder gives pictures in a format this program "
                           "cannot show",
                           d.codecName),
                          ("AVPixelFormat %d", picture.format));
        return GST_FLOW_ERROR;
    }
    if (!showAs(decoder, d, format, picture.width, picture.height)) {
        gst_video_decoder_drop_frame(decoder, frame);
        return GST_FLOW_NOT_NEGOTIATED;
    }
    const GstFlowReturn allocated = gst_video_decoder_allocate_output_frame(decoder, frame);
    if (allocated != GST_FLOW_OK) {
        gst_video_decoder_drop_frame(decoder, frame);
        return allocated;
    }
    GstVideoCodecState* shown = gst_video_decoder_get_output_state(decoder);
    const bool copied = copyPicture(picture, shown->info, frame->output_buffer);
    gst_video_codec_state_unref(shown);
    if (!copied) {
        gst_video_decoder_drop_frame(decoder, frame);
        GST_ELEMENT_ERROR(decoder, STREAM, DECODE,
                          ("a picture of this %s video does not fit its frame", d.codecName),
                          (nullptr));
        return GST_FLOW_ERROR;
    }
    return gst_video_decoder_finish_frame(decoder, frame);
}

// A damaged picture: let go, with a warning on the bus (the base class
// never turns these into an error, max-errors being -1 by default).
// Released rather than dropped: a drop counts as output, and a stream whose
// every picture is damaged must end in the base class's error ("no valid
// frames") rather than in an end with nothing shown, as with gst-libav.
GstFlowReturn releaseDamaged(GstVideoDecoder* decoder, GstVideoCodecFrame* frame, int code) {
    GstFlowReturn result = GST_FLOW_OK;
    GST_VIDEO_DECODER_ERROR(decoder, 1, STREAM, DECODE, ("a picture of the video is damaged"),
                            ("libavcodec error %d", code), result);
    gst_video_decoder_release_frame(decoder, frame);
    return result;
}

GstFlowReturn handleFrame(GstVideoDecoder* decoder, GstVideoCodecFrame* frame) {
    Decoding* d = self(decoder)->decoding;
    if (d == nullptr) {
        gst_video_decoder_drop_frame(decoder, frame);
        return GST_FLOW_NOT_NEGOTIATED;
    }
    GstMapInfo map;
    if (!gst_buffer_map(frame->input_buffer, &map, GST_MAP_READ)) return releaseDamaged(decoder, frame, 0);
    // An empty chunk repeats the previous picture: the sink goes on
    // showing it. libavcodec would take an empty packet for the stream's end.
    if (map.size == 0 || map.size > INT_MAX - AV_INPUT_BUFFER_PADDING_SIZE) {
        gst_buffer_unmap(frame->input_buffer, &map);
        gst_video_decoder_drop_frame(decoder, frame);
        return GST_FLOW_OK;
    }
    // libavcodec may read up to its padding past the end of a packet.
    d->input.assign(map.data, map.data + map.size);
    d->input.resize(map.size + AV_INPUT_BUFFER_PADDING_SIZE, 0);
    gst_buffer_unmap(frame->input_buffer, &map);

    const AvCodecLibrary& av = *d->av;
    d->packet->data = d->input.data();
    d->packet->size = static_cast<int>(d->input.size() - AV_INPUT_BUFFER_PADDING_SIZE);
    // As gst-libav: the palette goes with every packet, and the decoder
    // takes it up whenever it is there.
    if (d->paletted) {
        if (uint8_t* side = av.packetNewSideData(d->packet, AV_PKT_DATA_PALETTE, AVPALETTE_SIZE))
            std::memcpy(side, d->palette.data(), AVPALETTE_SIZE);
    }
    const int sent = av.sendPacket(d->context, d->packet);
    av.packetUnref(d->packet);  // the data stays ours; frees the side data
    if (sent < 0) return releaseDamaged(decoder, frame, sent);

    const int received = av.receiveFrame(d->context, d->picture);
    if (received == AVERROR(EAGAIN)) {  // nothing to show for this packet
        gst_video_decoder_drop_frame(decoder, frame);
        return GST_FLOW_OK;
    }
    if (received < 0) return releaseDamaged(decoder, frame, received);
    const GstFlowReturn shown = showPicture(decoder, *d, frame);
    av.frameUnref(d->picture);
    // These codecs give at most one picture per packet; anything more
    // would have no frame of its own and is let go.
    while (av.receiveFrame(d->context, d->picture) >= 0) av.frameUnref(d->picture);
    return shown;
}

gboolean flush(GstVideoDecoder* decoder) {
    if (Decoding* d = self(decoder)->decoding; d != nullptr) {
        d->av->flushBuffers(d->context);
    }
    return TRUE;
}

gboolean stop(GstVideoDecoder* decoder) {
    endDecoding(decoder);
    return TRUE;
}

void finalize(GObject* object) {
    endDecoding(GST_VIDEO_DECODER(object));
    G_OBJECT_CLASS(discmenu_classic_video_decoder_parent_class)->finalize(object);
}

}  // namespace

static void discmenu_classic_video_decoder_class_init(DiscmenuClassicVideoDecoderClass* klass) {
    GST_DEBUG_CATEGORY_INIT(classic_video_debug, "classicvideo", 0,
                            "classic AVI video decoder on libavcodec");
    G_OBJECT_CLASS(klass)->finalize = finalize;
    auto* element = GST_ELEMENT_CLASS(klass);
    gst_element_class_set_static_metadata(element, "Classic AVI video decoder",
                                          "Codec/Decoder/Video",
                                          "Decodes the classic AVI video codecs with libavcodec",
                                          "discmenu");
    GstCaps* sink = discmenu::classicCodecCaps();
    GstCaps* source = discmenu::classicPictureCaps();
    gst_element_class_add_pad_template(element,
                                       gst_pad_template_new("sink", GST_PAD_SINK, GST_PAD_ALWAYS, sink));
    gst_element_class_add_pad_template(element,
                                       gst_pad_template_new("src", GST_PAD_SRC, GST_PAD_ALWAYS, source));
    gst_caps_unref(sink);
    gst_caps_unref(source);
    auto* video = GST_VIDEO_DECODER_CLASS(klass);
    video->set_format = setFormat;
    video->handle_frame = handleFrame;
    video->flush = flush;
    video->stop = stop;
}

static void discmenu_classic_video_decoder_init(DiscmenuClassicVideoDecoder* decoder) {
    decoder->decoding = nullptr;
    // Each buffer from the demuxer is one whole picture.
    gst_video_decoder_set_packetized(GST_VIDEO_DECODER(decoder), TRUE);
}

namespace discmenu {

bool classicVideoDecodable(const GstCaps* caps) {
    const auto codec = classicCodecOf(caps);
    if (!codec) return false;
    const AvCodecLibrary* av = avCodecLibrary();
    return av != nullptr && av->findDecoder(codec->id) != nullptr;
}

GstElement* makeClassicVideoDecoder() {
    return GST_ELEMENT(g_object_new(classicVideoDecoderType(), nullptr));
}

GType classicVideoDecoderType() { return discmenu_classic_video_decoder_get_type(); }

}  // namespace discmenu
