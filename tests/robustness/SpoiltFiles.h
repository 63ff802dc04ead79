#pragma once
// The ways a clip on a disc goes bad, as transformations of its bytes: cut
// short, emptied, replaced by noise, or a RIFF WAVE header whose fields lie
// about the data that follows. Each takes the whole file and returns the
// whole spoilt file; none needs anything but the bytes.

#include <cstdint>
#include <string>

namespace discmenu::robustness {

using Bytes = std::string;

// Where the fields of a RIFF WAVE file lie, as byte offsets. Throws
// std::invalid_argument for bytes that are not a WAVE file with a "fmt "
// and a "data" chunk.
struct WaveLayout {
    std::size_t riffLength;  // the RIFF chunk's length field
    std::size_t format;      // the start of the "fmt " chunk's payload
    std::size_t dataLength;  // the "data" chunk's length field
    std::size_t data;        // the first byte of sound
    std::size_t dataBytes;   // what the data chunk holds in this file
};
WaveLayout waveLayout(const Bytes& wave);

// Offsets within the "fmt " payload (WAVEFORMATEX).
inline constexpr std::size_t kChannelsField = 2;   // 16 bits
inline constexpr std::size_t kByteRateField = 8;   // 32 bits, bytes per second
inline constexpr std::size_t kBlockAlignField = 12;  // 16 bits

// The header and the first `fraction` of the sound, cut at a byte (not at
// a block), with the header still claiming all of it.
Bytes cutSound(const Bytes& wave, double fraction);

// The first `count` bytes.
Bytes firstBytes(const Bytes& file, std::size_t count);

// `count` bytes of noise, the same for the same seed.
Bytes noise(std::size_t count, std::uint32_t seed);

// The header as it is, the sound replaced by noise of the same length.
Bytes noiseForSound(const Bytes& wave, std::uint32_t seed);

// One little-endian field written over.
Bytes withField16(Bytes file, std::size_t offset, std::uint16_t value);
Bytes withField32(Bytes file, std::size_t offset, std::uint32_t value);

std::uint32_t field32(const Bytes& file, std::size_t offset);

}  // namespace discmenu::robustness
