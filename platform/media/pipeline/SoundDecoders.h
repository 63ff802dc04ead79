#pragma once
// The decoders of the sound formats that the disc's clips come in: PCM of 8
// and 16 bits (no decoder: the WAVE parser and the converters), IMA and
// Microsoft ADPCM, and MP3 in a WAVE file. Loading a decoder's plugin (its
// library and the libraries it needs, its element types) costs tens of
// milliseconds the first time a clip of that format opens, and nothing
// after: GStreamer keeps a loaded plugin for the life of the process.
//
// loadSoundDecoders() pays that once, ahead of the clips, by making one
// element of each factory a device's pipeline picks for those formats (the
// highest-ranked parser and decoder that take the format, as decodebin picks
// them, and the WAVE parser and converters) and letting it go at once, and
// by having the caps of every decodable factory parsed, among which
// decodebin looks for them. It reads no file and opens no output. Calls after the first return at once;
// safe from any thread once GStreamer is started (MediaInit.h).

#include <string>
#include <vector>

namespace discmenu {

void loadSoundDecoders();

// Has MP3 decoded by mpg123audiodec (libmpg123, plugins-good) rather than
// gst-libav's avdec_mp3, which ties with it on rank and would win by its
// name: loading gst-libav (libavformat, libavfilter and their libraries,
// hundreds of element types) costs a hundred milliseconds and more memory
// than the rest of the menu's media. Changes the rank in this process's
// registry only; does nothing without mpg123audiodec. Call once GStreamer
// is started, before any clip opens (MediaInit.cpp does).
void preferLightMp3Decoder();

// The factories loadSoundDecoders() makes, in order: what this machine's
// registry picks for the formats above.
std::vector<std::string> soundDecoderFactories();

}  // namespace discmenu
