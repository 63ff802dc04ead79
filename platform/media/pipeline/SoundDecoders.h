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
// them, and the WAVE parser and converters) and letting it go at once. It
// reads no file and opens no output. Calls after the first return at once;
// safe from any thread once GStreamer is started (MediaInit.h).

#include <string>
#include <vector>

namespace discmenu {

void loadSoundDecoders();

// The factories loadSoundDecoders() makes, in order: what this machine's
// registry picks for the formats above.
std::vector<std::string> soundDecoderFactories();

}  // namespace discmenu
