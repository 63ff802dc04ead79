#pragma once
// Recognises the two RIFF forms the devices open, and mends the fields of a
// WAVE header that disagree with the data behind them. Pure byte work on a
// file already read into memory: no I/O and no GStreamer.
//
// Tools of the 1990s (and some of today) wrote headers that players of the
// time shrugged off: an average byte rate that does not match the format, a
// data chunk length that is too short, too long or zero, a block alignment
// of a whole MPEG frame. The decoders here trust those fields for timing and
// for how much to read, so the device mends them before decoding: every
// sample that the file holds is then played, at the pace of its sample rate.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace discmenu {

enum class RiffForm { Wave, Avi, Other };

// The form named by a file's first 12 bytes: "RIFF", a length, then "WAVE"
// or "AVI ". Anything shorter or different is Other.
RiffForm riffForm(std::span<const std::uint8_t> head);

// Format tags of the "fmt " chunk that the repair knows.
enum class WaveFormatTag : std::uint16_t {
    Pcm = 0x0001,
    MsAdpcm = 0x0002,
    IeeeFloat = 0x0003,
    ALaw = 0x0006,
    MuLaw = 0x0007,
    ImaAdpcm = 0x0011,
    Mpeg = 0x0050,
    MpegLayer3 = 0x0055,
    Extensible = 0xFFFE,
};

// Where the repair found the two chunks, and the header as it leaves it.
struct WaveLayout {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;          // frames per second
    std::uint32_t averageBytesPerSecond = 0;
    std::uint16_t blockAlign = 0;          // bytes
    std::size_t dataOffset = 0;            // first byte of the data chunk's body
    std::uint32_t dataLength = 0;          // bytes, as now written in the header
};

// Either the layout of a repaired file or why it is no usable WAVE file.
struct WaveRepair {
    std::optional<WaveLayout> layout;
    std::string problem;  // empty when layout is set
};

// Mends `file` (a whole RIFF WAVE file) in place:
// - for PCM, float, A-law and mu-law, the block alignment becomes channels
//   times bytes per sample and the byte rate the sample rate times that;
// - for IMA and Microsoft ADPCM the byte rate follows from the block size and
//   the samples each block holds;
// - for MPEG audio the block alignment becomes 1, since a frame's size
//   varies and the parser finds frames by itself;
// - the data length becomes the bytes that the file holds after the data
//   chunk's header, unless the declared length fits and is followed by the
//   end of the file (a pad byte aside) or by a well-formed chunk;
// - the file ends with the data: what follows it (tags, cue points, the pad
//   byte of an odd length) is of no use to playing, and the parser gives up
//   on the whole file when fewer than 8 bytes follow the data;
// - the RIFF length becomes the file's length less 8.
// Fails without a "fmt " chunk before a "data" chunk, or with no channels or
// no sample rate.
WaveRepair repairWave(std::vector<std::uint8_t>& file);

}  // namespace discmenu
