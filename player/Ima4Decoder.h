#pragma once
// The player's own decoder of QuickTime's IMA4 sound (IMA ADPCM in
// QuickTime's layout), the sound of most clips of the era. Without it that
// sound takes gst-libav, whose libraries (libavformat, libavfilter and some
// 170 more) and hundreds of element types cost more to load than the rest
// of the player's start, and more memory than the player's own pictures.
//
// Input: audio/x-adpcm, layout=quicktime, as qtdemux gives it: for each
// channel in turn, packets of 34 bytes, each a 2-byte head (the predictor's
// upper 9 bits and the step index, 0 to 88) and 64 four-bit codes, low
// nibble first. Output: interleaved signed 16-bit samples, 64 a packet. A
// step index out of range is taken as the nearest in range; bytes after the
// last whole packet group of a buffer are let go. Never reads outside a
// buffer.

#include <cstdint>
#include <span>
#include <vector>

#include <gst/gst.h>

namespace discmenu::player {

inline constexpr std::size_t kIma4PacketBytes = 34;
inline constexpr std::size_t kIma4PacketSamples = 64;

// Where a channel's decoding stands after a packet. A packet's head holds
// the predictor to 9 bits only: when its step index is the one the last
// packet ended with and its predictor lies within 127 of where that packet
// ended, decoding goes on from the full predictor, as Apple's decoder (and
// ffmpeg's) does; otherwise it starts from the head.
struct Ima4Channel {
    int predictor = 0;
    int index = 0;
    bool started = false;
};

// Decodes whole packet groups of `input` (one packet per channel, in
// channel order) into interleaved samples; `state` has one entry a channel
// and goes on from buffer to buffer.
std::vector<std::int16_t> decodeIma4(std::span<const std::uint8_t> input, std::vector<Ima4Channel>& state);

// Registers the element in this process (once), ranked above gst-libav's
// decoder so that decodebin chooses it.
void registerIma4Decoder();

}  // namespace discmenu::player
