/*
 * Edits clips as byte strings in memory. waveLayout walks the chunks and yields offsets, which
 * cutSound and noiseForSound use to change the sound while leaving the header as it was.
 * withField16 and withField32 share one bounds-checked writer and touch only the field's own
 * bytes, so no other length is adjusted to match.
 */
#include "tests/robustness/SpoiltFiles.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string_view>

namespace discmenu::robustness {

namespace {

constexpr std::size_t kChunkHeader = 8;  // id, then a 32-bit length
constexpr std::size_t kRiffHeader = 12;  // "RIFF", length, "WAVE"

// Lowest byte first: 88200 is 0x00015888 and is written as 88 58 01 00.
Bytes withField(Bytes file, std::size_t offset, std::uint32_t value, std::size_t bytes) {
    if (offset + bytes > file.size()) throw std::out_of_range("a field beyond the end of the file");
    for (std::size_t i = 0; i < bytes; ++i) file[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return file;
}

}  // namespace

std::uint32_t field32(const Bytes& file, std::size_t offset) {
    if (offset + 4 > file.size()) throw std::out_of_range("a field beyond the end of the file");
    std::uint32_t value = 0;
    // The cast to unsigned char matters where char is signed: 0x88 would otherwise widen to
    // 0xFFFFFF88 and set the higher bytes.
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(file[offset + i])) << (8 * i);
    return value;
}

WaveLayout waveLayout(const Bytes& wave) {
    const std::string_view bytes(wave);
    if (bytes.size() < kRiffHeader || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        throw std::invalid_argument("not a RIFF WAVE file");
    // Zero marks a chunk not yet found; a real payload starts at offset 20 or later.
    WaveLayout layout{.riffLength = 4, .format = 0, .dataLength = 0, .data = 0, .dataBytes = 0};
    for (std::size_t at = kRiffHeader; at + kChunkHeader <= bytes.size();) {
        const std::uint32_t length = field32(wave, at + 4);
        if (bytes.substr(at, 4) == "fmt ") layout.format = at + kChunkHeader;
        if (bytes.substr(at, 4) == "data") {
            layout.dataLength = at + 4;
            layout.data = at + kChunkHeader;
            // A header may claim more than the file holds: 88200 claimed with 44100 bytes left
            // gives 44100.
            layout.dataBytes = std::min<std::size_t>(length, bytes.size() - layout.data);
            // The walk ends here, so "fmt " must come before "data", and a false data length
            // cannot misdirect it.
            break;
        }
        // A length of 17 advances 8 + 17 + 1 = 26 bytes.
        at += kChunkHeader + length + (length & 1);  // chunks are padded to an even length
    }
    if (layout.format == 0 || layout.data == 0) throw std::invalid_argument("a WAVE file without fmt or data");
    return layout;
}

Bytes cutSound(const Bytes& wave, double fraction) {
    const WaveLayout layout = waveLayout(wave);
    return wave.substr(0, layout.data + static_cast<std::size_t>(static_cast<double>(layout.dataBytes) * fraction));
}

Bytes firstBytes(const Bytes& file, std::size_t count) { return file.substr(0, count); }

Bytes noise(std::size_t count, std::uint32_t seed) {
    // The standard fixes this generator's sequence for a given seed, so a failure can be repeated.
    std::mt19937 generator(seed);
    Bytes bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

Bytes noiseForSound(const Bytes& wave, std::uint32_t seed) {
    const WaveLayout layout = waveLayout(wave);
    return wave.substr(0, layout.data) + noise(layout.dataBytes, seed) + wave.substr(layout.data + layout.dataBytes);
}

Bytes withField16(Bytes file, std::size_t offset, std::uint16_t value) {
    return withField(std::move(file), offset, value, 2);
}

Bytes withField32(Bytes file, std::size_t offset, std::uint32_t value) {
    return withField(std::move(file), offset, value, 4);
}

}  // namespace discmenu::robustness
