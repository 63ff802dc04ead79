/*
 * Builds a phrase table from either of two stored layouts and uses it to expand compressed topic
 * text. Both factory functions end in the same private constructor, handing it one block of phrase
 * text and a list of offsets that starts at 0, so looking up a phrase does not depend on its
 * source. The kind kept in the table matters only in expand(), where it selects how the stored
 * bytes are read. Expanded sizes claimed by the data are compared with the bytes present before
 * the phrases are decompressed.
 */
#include "help/format/Phrases.h"

#include <algorithm>
#include <string>

#include "help/format/Lz77.h"

namespace help {

namespace {

constexpr std::uint16_t kOneHundred = 0x0100;
constexpr std::uint16_t kMediaViewMarker = 0x0800;
constexpr std::size_t kMediaViewUnused = 30;
constexpr std::uint32_t kHallMagic = 1;

// Hall's phrase lengths are read a bit at a time from little-endian 32-bit
// words, lowest bit first.
class BitReader {
public:
    BitReader(Bytes data, std::string_view what) : m_data(data), m_what(what) {}
    bool bit() {
        // m_bit starts at 32, so the first call loads a word. Words are taken whole: one to three
        // bytes left at the end cannot supply a bit and lead to the error.
        if (m_bit == 32) {
            if (m_word + 4 > m_data.size()) throw FormatError(std::string(m_what) + ": phrase lengths cut short");
            m_current = readU32(m_data, m_word);
            m_word += 4;
            m_bit = 0;
        }
        return (m_current >> m_bit++) & 1u;
    }

private:
    Bytes m_data;
    std::string_view m_what;
    std::size_t m_word = 0;
    int m_bit = 32;
    std::uint32_t m_current = 0;
};

}  // namespace

PhraseTable::PhraseTable(Kind kind, std::vector<std::uint8_t> text, std::vector<std::uint32_t> offsets,
                         std::string_view what)
    : m_kind(kind), m_text(std::move(text)), m_offsets(std::move(offsets)) {
    // phrase() subtracts neighbouring offsets and indexes the text unchecked, so their order and
    // upper bound are settled here once. The condition i + 1 < size keeps an empty list from
    // wrapping below zero.
    for (std::size_t i = 0; i + 1 < m_offsets.size(); ++i) {
        if (m_offsets[i + 1] < m_offsets[i] || m_offsets[i + 1] > m_text.size()) {
            throw FormatError(std::string(what) + ": phrase " + std::to_string(i) + " lies outside the " +
                              std::to_string(m_text.size()) + " bytes of phrase text");
        }
        m_longest = std::max<std::size_t>(m_longest, m_offsets[i + 1] - m_offsets[i]);
    }
}

PhraseTable PhraseTable::fromPhrases(Bytes phrases, bool compressed) {
    ByteReader reader(phrases, "|Phrases");
    std::uint16_t count = reader.u16();
    bool mediaView = false;
    if (count == kMediaViewMarker) {
        count = reader.u16();
        mediaView = true;
    }
    if (reader.u16() != kOneHundred) reader.fail("not a phrase table (no 00 01 after the phrase count)");
    std::optional<std::uint32_t> expanded;
    // The presence of this size also selects decompression further down, so a table with the
    // marker is decompressed even when the caller passes false.
    if (compressed || mediaView) expanded = reader.u32();
    if (mediaView) reader.skip(kMediaViewUnused);
    if (count + 1u > reader.remaining() / 2) {
        reader.fail(std::to_string(count) + " phrases do not fit in its " + std::to_string(phrases.size()) + " bytes");
    }
    std::vector<std::uint32_t> offsets(count + 1u);
    for (auto& offset : offsets) offset = reader.u16();
    // The offsets count from the start of the offset array itself.
    const std::uint32_t base = offsets[0];
    // For three phrases the four offsets take 8 bytes, so 8, 11, 15, 20 become 0, 3, 7, 12. The
    // base is a copy because the first pass turns offsets[0] into 0.
    for (auto& offset : offsets) {
        if (offset < base) reader.fail("a phrase offset lies before the phrases");
        offset -= base;
    }
    const Bytes rest = reader.bytes(reader.remaining());
    std::vector<std::uint8_t> text;
    if (expanded) {
        if (*expanded > lz77MaxOutput(rest.size())) {
            reader.fail("claims " + std::to_string(*expanded) + " bytes of phrases from " +
                        std::to_string(rest.size()) + " compressed bytes");
        }
        text = lz77Decompress(rest, *expanded, "|Phrases");
    } else {
        text.assign(rest.begin(), rest.end());
    }
    return PhraseTable(Kind::Classic, std::move(text), std::move(offsets), "|Phrases");
}

PhraseTable PhraseTable::fromHall(Bytes index, Bytes image) {
    ByteReader reader(index, "|PhrIndex");
    if (reader.u32() != kHallMagic) reader.fail("wrong magic number (not 1)");
    const std::uint32_t count = reader.u32();
    reader.skip(4);  // compressed size
    const std::uint32_t imageSize = reader.u32();
    const std::uint32_t imageCompressedSize = reader.u32();
    reader.skip(4);
    const std::uint16_t bitCount = reader.u16() & 0x0F;
    reader.skip(2);
    // Each phrase takes at least two bits of the remaining bytes.
    if (count > reader.remaining() * 4) {
        reader.fail(std::to_string(count) + " phrases do not fit in its " + std::to_string(index.size()) + " bytes");
    }
    BitReader bits(reader.bytes(reader.remaining()), "|PhrIndex");
    std::vector<std::uint32_t> offsets(count + 1u);
    // A length is 1, plus 2^bitCount for each one bit before the first zero bit, plus the low bits
    // that follow. With bitCount 3 the bits 1 0 1 0 1 give 1 + 8 + 1 + 4 = 14.
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t length = 1;
        while (bits.bit()) {
            length += 1u << bitCount;
            if (length > image.size() * 9 + 1) reader.fail("a phrase is longer than all the phrases together");
        }
        for (unsigned b = 0; b < bitCount && b < 5; ++b) {
            if (bits.bit()) length += 1u << b;
        }
        offsets[i + 1] = offsets[i] + length;
    }
    std::vector<std::uint8_t> text;
    // Equal sizes are the sign that the phrases are stored uncompressed.
    if (imageCompressedSize != imageSize) {
        if (imageSize > lz77MaxOutput(image.size())) {
            reader.fail("claims " + std::to_string(imageSize) + " bytes of phrases from |PhrImage's " +
                        std::to_string(image.size()) + " bytes");
        }
        text = lz77Decompress(image, imageSize, "|PhrImage");
    } else {
        text.assign(image.begin(), image.end());
    }
    return PhraseTable(Kind::Hall, std::move(text), std::move(offsets), "|PhrIndex");
}

// The number must be below count(), which append() checks for expand(). The view points into the
// table's own text and lasts no longer than that.
std::string_view PhraseTable::phrase(std::size_t number) const {
    return {reinterpret_cast<const char*>(m_text.data()) + m_offsets[number], m_offsets[number + 1] - m_offsets[number]};
}

void PhraseTable::append(std::vector<std::uint8_t>& out, std::size_t number, std::size_t outLimit) const {
    if (number >= count()) {
        throw FormatError("|TOPIC: phrase " + std::to_string(number) + " out of range (the file has " +
                          std::to_string(count()) + ")");
    }
    const std::string_view text = phrase(number);
    // A phrase that would pass the limit is cut. out must not already exceed outLimit, or the
    // subtraction would wrap; expand() tests this before each call.
    out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(text.size(), outLimit - out.size())));
}

// Stops at the end of the input or at outLimit bytes, whichever comes first, so the result can be
// shorter than the limit without an error.
std::vector<std::uint8_t> PhraseTable::expand(Bytes stored, std::size_t outLimit) const {
    std::vector<std::uint8_t> out;
    out.reserve(std::min(outLimit, stored.size() * 2));
    std::size_t in = 0;
    const auto byteAfter = [&](std::size_t at) -> std::uint8_t {
        if (at >= stored.size()) throw FormatError("|TOPIC: phrase-compressed text cut short");
        return stored[at];
    };
    while (in < stored.size() && out.size() < outLimit) {
        const std::uint8_t c = stored[in++];
        if (m_kind == Kind::Classic) {
            if (c == 0 || c > 15) {
                out.push_back(c);
                continue;
            }
            // Bytes 1 to 15 begin a two-byte code whose lowest bit asks for a space after the
            // phrase. The bytes 02 07 give 256 + 7 = 263: phrase 131, then a space.
            const std::size_t code = (static_cast<std::size_t>(c) - 1) * 256 + byteAfter(in++);
            append(out, code / 2, outLimit);
            if ((code & 1) && out.size() < outLimit) out.push_back(' ');
            continue;
        }
        // The low bits of the first byte choose the form. An even byte names one of phrases 0 to
        // 127; hex 05 10 gives 256 + 128 + 16, phrase 400; 13 copies the next 3 bytes unchanged;
        // 27 writes 3 spaces and 2F writes 3 NULs.
        if ((c & 1) == 0) {
            append(out, c / 2u, outLimit);
        } else if ((c & 3) == 1) {
            append(out, (c >> 2) * 256u + 128 + byteAfter(in++), outLimit);
        } else if ((c & 7) == 3) {
            const std::size_t copy = (c >> 3) + 1u;
            if (copy > stored.size() - in) throw FormatError("|TOPIC: phrase-compressed text cut short");
            const std::size_t take = std::min(copy, outLimit - out.size());
            out.insert(out.end(), stored.begin() + static_cast<std::ptrdiff_t>(in),
                       stored.begin() + static_cast<std::ptrdiff_t>(in + take));
            in += copy;
        } else {
            const std::uint8_t fill = (c & 0x0F) == 0x07 ? ' ' : 0;
            out.insert(out.end(), std::min<std::size_t>((c >> 4) + 1u, outLimit - out.size()), fill);
        }
    }
    return out;
}

}  // namespace help
