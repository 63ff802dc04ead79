/*
 * Both lookups scan a constant table from the top and return the first row that fits, and the two
 * caps builders walk the same tables, so a new row reaches a lookup and its pad template together.
 * The sink caps carry names only and are therefore wider than classicCodecOf(): "video/x-indeo"
 * with indeoversion 2 fits the template, yet no row takes it. Nothing here keeps state between
 * calls.
 */
#include "platform/media/classic/ClassicVideoCodecs.h"

#include <cstring>
#include <iterator>

namespace discmenu {

namespace {

// The caps are those of gst-plugins-good's RIFF reader (avidemux) for each
// FOURCC, and of its QuickTime reader (qtdemux) for QuickTime's codecs;
// codecs they read as raw video never come here.
constexpr ClassicCodec kClassicCodecs[] = {
    {"video/x-msvideocodec", "msvideoversion", 1, nullptr, AV_CODEC_ID_MSVIDEO1,
     "Microsoft Video 1"},
    {"video/x-cinepak", nullptr, 0, nullptr, AV_CODEC_ID_CINEPAK, "Cinepak"},
    {"video/x-rle", "layout", 0, "microsoft", AV_CODEC_ID_MSRLE, "Microsoft RLE"},
    {"video/x-indeo", "indeoversion", 3, nullptr, AV_CODEC_ID_INDEO3, "Indeo 3"},
    {"video/x-indeo", "indeoversion", 4, nullptr, AV_CODEC_ID_INDEO4, "Indeo 4"},
    {"video/x-indeo", "indeoversion", 5, nullptr, AV_CODEC_ID_INDEO5, "Indeo 5"},
    {"video/x-msmpeg", "msmpegversion", 41, nullptr, AV_CODEC_ID_MSMPEG4V1, "MS MPEG-4 v1"},
    {"video/x-msmpeg", "msmpegversion", 42, nullptr, AV_CODEC_ID_MSMPEG4V2, "MS MPEG-4 v2"},
    {"video/x-msmpeg", "msmpegversion", 43, nullptr, AV_CODEC_ID_MSMPEG4V3, "MS MPEG-4 v3"},
    {"video/x-huffyuv", nullptr, 0, nullptr, AV_CODEC_ID_HUFFYUV, "HuffYUV"},
    {"video/x-zmbv", nullptr, 0, nullptr, AV_CODEC_ID_ZMBV, "Zip Motion Blocks Video"},
    // QuickTime's codecs of the era, as qtdemux gives them (the player's
    // clips), so that they too play without gst-libav.
    {"video/x-svq", "svqversion", 1, nullptr, AV_CODEC_ID_SVQ1, "Sorenson Video 1"},
    {"video/x-svq", "svqversion", 3, nullptr, AV_CODEC_ID_SVQ3, "Sorenson Video 3"},
    {"video/x-apple-video", nullptr, 0, nullptr, AV_CODEC_ID_RPZA, "Apple Video"},
    {"video/x-smc", nullptr, 0, nullptr, AV_CODEC_ID_SMC, "Apple Graphics"},
    {"video/x-rle", "layout", 0, "quicktime", AV_CODEC_ID_QTRLE, "QuickTime Animation"},
};

// The decoder copies picture bytes plane by plane without converting them, so a pair belongs here
// only if both formats lay out their planes and components identically.
struct PictureFormat {
    AVPixelFormat pixels;
    GstVideoFormat video;
};

// The native-endian names (AV_PIX_FMT_RGB555, ...) match GStreamer's
// native-endian 15- and 16-bit formats on either byte order. PAL8's palette
// (AVFrame plane 1) has GStreamer's RGB8P palette layout: 256 native-endian
// 32-bit ARGB entries.
constexpr PictureFormat kPictureFormats[] = {
    {AV_PIX_FMT_RGB24, GST_VIDEO_FORMAT_RGB},     {AV_PIX_FMT_BGR24, GST_VIDEO_FORMAT_BGR},
    {AV_PIX_FMT_RGB555, GST_VIDEO_FORMAT_RGB15},  {AV_PIX_FMT_RGB565, GST_VIDEO_FORMAT_RGB16},
    {AV_PIX_FMT_BGR555, GST_VIDEO_FORMAT_BGR15},  {AV_PIX_FMT_BGR565, GST_VIDEO_FORMAT_BGR16},
    {AV_PIX_FMT_PAL8, GST_VIDEO_FORMAT_RGB8P},    {AV_PIX_FMT_YUV410P, GST_VIDEO_FORMAT_YUV9},
    {AV_PIX_FMT_YUV420P, GST_VIDEO_FORMAT_I420},  {AV_PIX_FMT_YUV422P, GST_VIDEO_FORMAT_Y42B},
    {AV_PIX_FMT_YUV444P, GST_VIDEO_FORMAT_Y444},  {AV_PIX_FMT_YUYV422, GST_VIDEO_FORMAT_YUY2},
    {AV_PIX_FMT_BGR0, GST_VIDEO_FORMAT_BGRx},     {AV_PIX_FMT_BGRA, GST_VIDEO_FORMAT_BGRA},
    {AV_PIX_FMT_RGB0, GST_VIDEO_FORMAT_RGBx},     {AV_PIX_FMT_RGBA, GST_VIDEO_FORMAT_RGBA},
    {AV_PIX_FMT_0RGB, GST_VIDEO_FORMAT_xRGB},     {AV_PIX_FMT_ARGB, GST_VIDEO_FORMAT_ARGB},
};

// A missing field, or one of another type, counts as no match. For "video/x-msmpeg" with
// msmpegversion 42, the row for 41 fails on the number and the next one gives MS MPEG-4 v2.
bool matches(const ClassicCodec& codec, const GstStructure* stream) {
    if (std::strcmp(gst_structure_get_name(stream), codec.media) != 0) return false;
    if (codec.field == nullptr) return true;
    // Text is tested first, so the 0 in the number column of the "video/x-rle" rows is never
    // compared.
    if (codec.text != nullptr) {
        const char* text = gst_structure_get_string(stream, codec.field);
        return text != nullptr && std::strcmp(text, codec.text) == 0;
    }
    int number = 0;
    return gst_structure_get_int(stream, codec.field, &number) && number == codec.number;
}

}  // namespace

// The entry is returned by value, but its strings are literals, so a caller may keep codec->name
// for as long as it likes.
std::optional<ClassicCodec> classicCodecOf(const GstCaps* caps) {
    // Caps without a structure, ANY caps among them, have nothing to read at index 0.
    if (caps == nullptr || gst_caps_get_size(caps) == 0) return std::nullopt;
    const GstStructure* stream = gst_caps_get_structure(caps, 0);
    for (const ClassicCodec& codec : kClassicCodecs)
        if (matches(codec, stream)) return codec;
    return std::nullopt;
}

GstCaps* classicCodecCaps() {
    GstCaps* caps = gst_caps_new_empty();
    // The merge takes ownership of both arguments and drops a structure the caps already cover, so
    // the 16 rows leave 10 names; the three Indeo rows give one.
    for (const ClassicCodec& codec : kClassicCodecs)
        caps = gst_caps_merge_structure(caps, gst_structure_new_empty(codec.media));
    return caps;
}

GstVideoFormat videoFormatOfPixels(AVPixelFormat format) {
    for (const PictureFormat& entry : kPictureFormats)
        if (entry.pixels == format) return entry.video;
    // showPicture() turns this value into a stream error.
    return GST_VIDEO_FORMAT_UNKNOWN;
}

// The caller owns the returned caps. They leave size and frame rate open, since only the format is
// constrained.
GstCaps* classicPictureCaps() {
    GValue formats = G_VALUE_INIT;
    gst_value_list_init(&formats, std::size(kPictureFormats));
    for (const PictureFormat& entry : kPictureFormats) {
        GValue name = G_VALUE_INIT;
        g_value_init(&name, G_TYPE_STRING);
        g_value_set_static_string(&name, gst_video_format_to_string(entry.video));
        // The list takes over the contents of name, so name must not be unset here.
        gst_value_list_append_and_take_value(&formats, &name);
    }
    GstCaps* caps = gst_caps_new_empty_simple("video/x-raw");
    gst_caps_set_value(caps, "format", &formats);
    // The caps hold their own copy of the list, so this one still has to be freed.
    g_value_unset(&formats);
    return caps;
}

}  // namespace discmenu
