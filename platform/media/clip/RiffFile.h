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
//
// A clip is never read whole: the repair reads the header (at most
// kWaveHeadLimit bytes from the start) and a chunk header after the data,
// and the device streams the sound itself from the file as it plays.

#include <cstdint>
#include <functional>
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

// The header of a WAVE file, chunks before the sound included, must lie in
// its first MiB; a file whose data chunk starts later is refused.
inline constexpr std::size_t kWaveHeadLimit = std::size_t(1) << 20;  // bytes

// Reads up to into.size() bytes at `offset` of a file into `into`; returns
// how many it read (fewer only at the end of the file or on a read error).
using ReadAt = std::function<std::size_t(std::uint64_t offset, std::span<std::uint8_t> into)>;

// A mended header: the file to play is `head` followed by the
// layout->dataLength bytes of the file that start at layout->dataOffset
// (which is head.size()).
struct WaveHead {
    std::vector<std::uint8_t> head;
    std::optional<WaveLayout> layout;
    std::string problem;  // empty when layout is set
};

// Reads the header of a WAVE file of `fileSize` bytes through `read` and
// mends it:
// - for PCM, float, A-law and mu-law, the block alignment becomes channels
//   times bytes per sample and the byte rate the sample rate times that;
// - for IMA and Microsoft ADPCM the byte rate follows from the block size and
//   the samples each block holds;
// - for MPEG audio the block alignment becomes 1, since a frame's size
//   varies and the parser finds frames by itself;
// - the data length becomes the bytes that the file holds after the data
//   chunk's header, unless the declared length fits and is followed by the
//   end of the file (a pad byte aside) or by a well-formed chunk; and it is
//   never more than 0x7FFF0000 bytes (hours of sound), since the parser
//   takes no more and would walk what follows eight bytes at a time;
// - the file to play ends with the data: what follows it (tags, cue
//   points, the pad byte of an odd length) is of no use to playing, and the
//   parser gives up on the whole file when fewer than 8 bytes follow the
//   data;
// - the RIFF length becomes the mended file's length less 8.
// Fails without a "fmt " chunk before a "data" chunk, or with no channels or
// no sample rate.
WaveHead mendWaveHead(const ReadAt& read, std::uint64_t fileSize);

}  // namespace discmenu
