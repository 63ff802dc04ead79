#pragma once
// Which of the demuxer's compressed video streams our own decoder takes, and
// how libavcodec's pictures are shown: two compile-time tables. The first
// maps the caps avidemux (or, for QuickTime's codecs, qtdemux) gives a
// video stream to libavcodec's codec; the second maps the pixel formats
// those decoders give to GStreamer's.
// Nothing here loads libavcodec.

#include <gst/gst.h>
#include <gst/video/video.h>

#include <optional>

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/pixfmt.h>
}

namespace discmenu {

struct ClassicCodec {
    const char* media;      // the caps' name
    const char* field;      // a field that must hold `number` or `text`; null for none
    int number;
    const char* text;       // when not null, `field` is a string
    AVCodecID id;
    const char* name;       // for messages
};

// The entry of the table for a stream's caps, or none.
std::optional<ClassicCodec> classicCodecOf(const GstCaps* caps);

// Every caps name of the table, for the decoder's sink pad template.
GstCaps* classicCodecCaps();

// The GStreamer format of a decoded picture, or GST_VIDEO_FORMAT_UNKNOWN
// for a pixel format the table lacks.
GstVideoFormat videoFormatOfPixels(AVPixelFormat format);

// Every format of the table as raw video caps, for the source pad template.
GstCaps* classicPictureCaps();

}  // namespace discmenu
