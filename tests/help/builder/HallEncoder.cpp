/*
 * Turns text into Hall codes against a phrase table and writes the two files that store that
 * table. hallEncode walks the text once and holds unmatched bytes back in a pending string, which
 * is flushed before any other code goes out so that the output keeps the text's order. hallFiles
 * stores the phrases and their lengths. Both need the same table in the same order, since a code
 * holds only a phrase's position in it.
 */
#include "tests/help/builder/HallEncoder.h"

#include <algorithm>
#include <stdexcept>

#include "tests/help/builder/Lz77Compressor.h"

namespace hlpbuild {
namespace {

constexpr std::size_t kMostLiterals = 32, kMostRun = 16;

// The count less one has five bits, so longer stretches are split: 40 bytes become 0xFB with 32
// bytes, then 0x3B with 8. Empty pending text writes nothing.
void flushLiterals(Bytes& out, std::string& pending) {
    std::size_t at = 0;
    while (at < pending.size()) {
        const std::size_t count = std::min(kMostLiterals, pending.size() - at);
        out.push_back(static_cast<std::uint8_t>(((count - 1) << 3) | 0x03));
        out.insert(out.end(), pending.begin() + static_cast<long>(at), pending.begin() + static_cast<long>(at + count));
        at += count;
    }
    pending.clear();
}

// Bits into little-endian 32-bit words, least significant bit first.
class BitWriter {
public:
    void bit(bool set) {
        // A word is added only when a bit needs it, so no bits give no words, and the unused high
        // bits of the last word stay zero.
        if (m_count % 32 == 0) m_words.push_back(0);
        if (set) m_words.back() |= 1u << (m_count % 32);
        ++m_count;
    }
    void words(ByteWriter& w) const {
        for (std::uint32_t word : m_words) w.u32(word);
    }
    std::size_t byteSize() const { return m_words.size() * 4; }

private:
    std::vector<std::uint32_t> m_words;
    std::size_t m_count = 0;
};

// Must count exactly the bits hallFiles writes: a 6-byte phrase with bitCount 2 takes 5 / 4 + 1 +
// 2 = 4. Phrases must not be empty, as the length less one is stored.
std::size_t lengthBits(const std::vector<std::string>& phrases, unsigned bitCount) {
    std::size_t bits = 0;
    for (const std::string& phrase : phrases) bits += (phrase.size() - 1) / (1u << bitCount) + 1 + bitCount;
    return bits;
}

}  // namespace

Bytes hallEncode(std::string_view text, const PhraseTable& table) {
    if (table.phrases().size() > kMostHallPhrases) throw std::invalid_argument("more phrases than Hall codes can number");
    Bytes out;
    std::string pending;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        // Tested before the table, so a phrase that begins with a space or NUL is never matched
        // here.
        if (c == ' ' || c == '\0') {
            std::size_t run = 1;
            while (run < kMostRun && at + run < text.size() && text[at + run] == c) ++run;
            flushLiterals(out, pending);
            out.push_back(static_cast<std::uint8_t>(((run - 1) << 4) | (c == ' ' ? 0x07 : 0x0F)));
            at += run;
            continue;
        }
        const int number = table.longestAt(text.substr(at));
        if (number < 0) {
            pending.push_back(c);
            ++at;
            continue;
        }
        flushLiterals(out, pending);
        if (number < 128) {
            out.push_back(static_cast<std::uint8_t>(number * 2));
        } else {
            // Phrase 700 leaves a rest of 572, which is 2 * 256 + 60, so the bytes are 0x09 and
            // 0x3C.
            const unsigned rest = static_cast<unsigned>(number) - 128;
            out.push_back(static_cast<std::uint8_t>(((rest >> 8) << 2) | 0x01));
            out.push_back(static_cast<std::uint8_t>(rest & 0xFF));
        }
        at += table.phrases()[number].size();
    }
    flushLiterals(out, pending);
    return out;
}

long firstHallPhraseCode(const Bytes& encoded) {
    std::size_t at = 0;
    while (at < encoded.size()) {
        const std::uint8_t code = encoded[at];
        if ((code & 0x03) == 0x01) return static_cast<long>(at);
        // Literal bytes are stepped over because any of them could look like a phrase code.
        if ((code & 0x07) == 0x03) at += (code >> 3) + 1;
        ++at;
    }
    return -1;
}

HallFiles hallFiles(const PhraseTable& table) {
    const auto& phrases = table.phrases();
    unsigned bitCount = 1;
    // The strict comparison keeps the smaller width on a tie, and an empty table stays at 1.
    for (unsigned candidate = 2; candidate <= 5; ++candidate)
        if (lengthBits(phrases, candidate) < lengthBits(phrases, bitCount)) bitCount = candidate;

    BitWriter lengths;
    for (const std::string& phrase : phrases) {
        const std::size_t value = phrase.size() - 1;
        // A 6-byte phrase with bitCount 2 has value 5 and is written as 1, 0, then 1, 0 for its
        // low bits.
        for (std::size_t q = value >> bitCount; q > 0; --q) lengths.bit(true);
        lengths.bit(false);
        for (unsigned b = 0; b < bitCount; ++b) lengths.bit((value >> b) & 1);
    }
    BitWriter excluded;  // one bit a phrase for the full-text search; none excluded
    for (std::size_t i = 0; i < phrases.size(); ++i) excluded.bit(false);

    Bytes image;
    for (const std::string& phrase : phrases) image.insert(image.end(), phrase.begin(), phrase.end());
    Bytes compressed = lz77Compress(image);
    const bool useCompressed = compressed.size() < image.size();

    HallFiles files;
    ByteWriter w(files.index);
    w.u32(1);
    w.u32(static_cast<std::uint32_t>(phrases.size()));
    w.u32(static_cast<std::uint32_t>(lengths.byteSize()));
    w.u32(static_cast<std::uint32_t>(image.size()));
    w.u32(static_cast<std::uint32_t>(useCompressed ? compressed.size() : image.size()));
    w.u32(0);
    w.u16(bitCount);
    w.u16(0x4A00);
    lengths.words(w);
    excluded.words(w);
    files.image = useCompressed ? std::move(compressed) : std::move(image);
    return files;
}

}  // namespace hlpbuild
