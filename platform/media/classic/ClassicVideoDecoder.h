#pragma once
// Our own GStreamer video decoder for the classic AVI codecs (the table in
// ClassicVideoCodecs.h), on libavcodec loaded with dlopen. It exists so
// that the opening video starts without gst-libav: loading that plugin
// (libavcodec, libavformat, libavfilter and ~170 libraries, then hundreds
// of element types registered) costs more than the rest of the open
// together, while libavcodec alone costs a fraction of it.
//
// The element is made directly by its GType, never looked up by name, and
// takes one stream whose caps the table knows. Sink: the demuxer's caps,
// with `palette_data` (a buffer of 256 native-endian 32-bit entries) for
// paletted streams and `codec_data` for codecs with extra data. Source: raw
// video in the decoder's own pixel format, one buffer per picture; sized
// from the decoded picture itself.
//
// Damaged data: a picture libavcodec refuses is let go with a warning on
// the bus and decoding goes on with the next one; a stream with no good
// picture at all ends in an error. It never reads outside the buffers it
// is given. A decoder libavcodec cannot open, or pictures in
// a pixel format the table lacks, end the stream with an error.

#include <gst/gst.h>

namespace discmenu {

// Whether our decoder takes a stream with these caps: the table knows the
// codec, libavcodec loads, and it has that decoder. Loads libavcodec when
// the table knows the codec (waiting for a load in progress).
bool classicVideoDecodable(const GstCaps* caps);

// A new decoder element (floating reference), or null when the type cannot
// be made.
GstElement* makeClassicVideoDecoder();

// The decoder's GType, for telling it apart in a pipeline.
GType classicVideoDecoderType();

}  // namespace discmenu
