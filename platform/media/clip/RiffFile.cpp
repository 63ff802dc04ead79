#include "platform/media/clip/RiffFile.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace discmenu {

namespace {

constexpr std::size_t kChunkHeader = 8;  // four-character id and 32-bit length
constexpr std::size_t kFormHeader = 12;  // "RIFF", length, form type
// The parser takes a data chunk of at most 2^31 - 1 bytes; past that it
// walks whatever follows eight bytes at a time. A sound that long (hours)
// is cut there, at a multiple of any block alignment below 64 KiB.
constexpr std::uint64_t kLargestData = 0x7FFF0000;

std::uint16_t read16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
void write16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void write32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t clampTo32(std::uint64_t value) {
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(value, std::numeric_limits<std::uint32_t>::max()));
}

bool idIs(const std::vector<std::uint8_t>& b, std::size_t at, const char (&id)[5]) {
    return std::memcmp(b.data() + at, id, 4) == 0;
}

// True when a chunk header that fits in the file starts at `at`: four
// printable ASCII characters and a length that does not run past the end.
bool chunkFollows(const ReadAt& read, std::uint64_t fileSize, std::uint64_t at) {
    if (at + kChunkHeader > fileSize) return false;
    std::vector<std::uint8_t> header(kChunkHeader);
    if (read(at, header) != kChunkHeader) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        if (header[i] < 0x20 || header[i] > 0x7E) return false;
    }
    return read32(header, 4) <= fileSize - at - kChunkHeader;
}

// The real tag behind WAVE_FORMAT_EXTENSIBLE: the first two bytes of its
// sub-format GUID, 24 bytes into the chunk body.
std::uint16_t effectiveTag(const std::vector<std::uint8_t>& b, std::size_t fmt,
                           std::uint32_t fmtLength) {
    const std::uint16_t tag = read16(b, fmt);
    if (tag == static_cast<std::uint16_t>(WaveFormatTag::Extensible) && fmtLength >= 26)
        return read16(b, fmt + 24);
    return tag;
}

// Samples per channel in one ADPCM block of `blockAlign` bytes, or 0 when
// the block cannot even hold its headers.
std::uint32_t adpcmSamplesPerBlock(WaveFormatTag tag, std::uint32_t blockAlign,
                                   std::uint32_t channels) {
    if (tag == WaveFormatTag::ImaAdpcm) {
        // 4 header bytes per channel (one sample), then 4 bits per sample.
        if (blockAlign <= 4 * channels) return 0;
        return (blockAlign - 4 * channels) * 8 / (4 * channels) + 1;
    }
    // Microsoft ADPCM: 7 header bytes per channel (two samples).
    if (blockAlign <= 7 * channels) return 0;
    return (blockAlign - 7 * channels) * 8 / (4 * channels) + 2;
}

// Mends block alignment and byte rate of the "fmt " body at `fmt`.
void repairRates(std::vector<std::uint8_t>& b, std::size_t fmt, std::uint32_t fmtLength) {
    const auto tag = static_cast<WaveFormatTag>(effectiveTag(b, fmt, fmtLength));
    const std::uint32_t channels = read16(b, fmt + 2);
    const std::uint32_t rate = read32(b, fmt + 4);
    const std::uint32_t blockAlign = read16(b, fmt + 12);
    const std::uint32_t bits = read16(b, fmt + 14);
    switch (tag) {
    case WaveFormatTag::Pcm:
    case WaveFormatTag::IeeeFloat:
    case WaveFormatTag::ALaw:
    case WaveFormatTag::MuLaw: {
        if (bits == 0) return;
        const std::uint32_t frameBytes = channels * ((bits + 7) / 8);
        if (frameBytes > 0xFFFF) return;
        write16(b, fmt + 12, static_cast<std::uint16_t>(frameBytes));
        write32(b, fmt + 8, clampTo32(std::size_t(rate) * frameBytes));
        return;
    }
    case WaveFormatTag::ImaAdpcm:
    case WaveFormatTag::MsAdpcm: {
        const std::uint32_t samples = adpcmSamplesPerBlock(tag, blockAlign, channels);
        if (samples == 0) return;
        write32(b, fmt + 8, clampTo32(std::size_t(rate) * blockAlign / samples));
        return;
    }
    case WaveFormatTag::Mpeg:
    case WaveFormatTag::MpegLayer3:
        write16(b, fmt + 12, 1);
        return;
    case WaveFormatTag::Extensible:
        return;
    }
}

}  // namespace

RiffForm riffForm(std::span<const std::uint8_t> head) {
    if (head.size() < kFormHeader || std::memcmp(head.data(), "RIFF", 4) != 0)
        return RiffForm::Other;
    if (std::memcmp(head.data() + 8, "WAVE", 4) == 0) return RiffForm::Wave;
    if (std::memcmp(head.data() + 8, "AVI ", 4) == 0) return RiffForm::Avi;
    return RiffForm::Other;
}

WaveHead mendWaveHead(const ReadAt& read, std::uint64_t fileSize) {
    std::vector<std::uint8_t> head(std::size_t(std::min<std::uint64_t>(fileSize, kWaveHeadLimit)));
    head.resize(read(0, head));
    const bool wholeFile = head.size() == fileSize;
    if (riffForm(head) != RiffForm::Wave) return {{}, std::nullopt, "not a RIFF WAVE file"};
    const char* const cut = "the header runs past the first MiB of the file";

    std::optional<std::size_t> fmt;
    std::uint32_t fmtLength = 0;
    std::size_t at = kFormHeader;
    while (at + kChunkHeader <= head.size()) {
        const std::uint32_t length = read32(head, at + 4);
        const std::size_t body = at + kChunkHeader;
        if (idIs(head, at, "data")) {
            if (!fmt) return {{}, std::nullopt, "the data chunk comes before the fmt chunk"};
            const std::uint64_t available = fileSize - body;
            std::uint64_t dataLength = length;
            const std::uint64_t declaredEnd = body + std::uint64_t(length) + (length & 1u);
            const bool moreAfter = declaredEnd < fileSize;  // beyond a pad byte
            if (length > available || (moreAfter && !chunkFollows(read, fileSize, declaredEnd)))
                dataLength = available;
            dataLength = std::min(dataLength, kLargestData);
            head.resize(body);
            write32(head, at + 4, clampTo32(dataLength));
            write32(head, 4, clampTo32(body + std::uint64_t(read32(head, at + 4)) - 8));
            repairRates(head, *fmt, fmtLength);
            WaveLayout layout;
            layout.formatTag = read16(head, *fmt);
            layout.channels = read16(head, *fmt + 2);
            layout.sampleRate = read32(head, *fmt + 4);
            layout.averageBytesPerSecond = read32(head, *fmt + 8);
            layout.blockAlign = read16(head, *fmt + 12);
            layout.dataOffset = body;
            layout.dataLength = read32(head, at + 4);
            return {std::move(head), layout, {}};
        }
        if (idIs(head, at, "fmt ")) {
            if (length > head.size() - body)
                return {{}, std::nullopt,
                        wholeFile ? "the fmt chunk runs past the end of the file" : cut};
            if (length < 16) return {{}, std::nullopt, "the fmt chunk is too short"};
            if (read16(head, body + 2) == 0) return {{}, std::nullopt, "the format has no channels"};
            if (read32(head, body + 4) == 0)
                return {{}, std::nullopt, "the format has no sample rate"};
            fmt = body;
            fmtLength = length;
        }
        if (length > fileSize - body) break;
        at = body + length + (length & 1u);
    }
    if (!wholeFile && at + kChunkHeader <= fileSize) return {{}, std::nullopt, cut};
    return {{}, std::nullopt, fmt ? "no data chunk" : "no fmt chunk"};
}

}  // namespace discmenu
