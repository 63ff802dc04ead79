/*
 * Replaces phrases in a text by two-byte codes and writes the table that gives the codes their
 * meaning. The encoder and the table writer must be given the same PhraseTable, because a code
 * holds only a phrase's position in it. The search for the first code works on text that is
 * already encoded.
 */
#include "tests/help/builder/PhraseEncoder.h"

#include <stdexcept>

#include "tests/help/builder/Lz77Compressor.h"

namespace hlpbuild {

Bytes phraseEncode(std::string_view text, const PhraseTable& table) {
    if (table.phrases().size() > kMostOldStylePhrases) throw std::invalid_argument("more phrases than |Phrases can number");
    Bytes out;
    std::size_t at = 0;
    while (at < text.size()) {
        const int number = table.longestAt(text.substr(at));
        if (number < 0) {
            out.push_back(static_cast<std::uint8_t>(text[at++]));
            continue;
        }
        at += table.phrases()[number].size();
        // Phrase 300 with a space after it gives 601, stored as 601 / 256 + 1 = 3 and 601 % 256 =
        // 89. The limit on the table keeps the first byte in range: phrase 1919 gives at most
        // 3839, whose first byte is 15.
        unsigned code = static_cast<unsigned>(number) * 2;
        if (at < text.size() && text[at] == ' ') {
            ++code;
            ++at;
        }
        out.push_back(static_cast<std::uint8_t>(code / 256 + 1));
        out.push_back(static_cast<std::uint8_t>(code % 256));
    }
    return out;
}

long firstPhraseCode(const Bytes& encoded) {
    // A code's second byte may also be 1..15, but its first byte comes earlier and ends the scan,
    // so the result is the start of a pair as long as the literals keep out of that range.
    for (std::size_t i = 0; i < encoded.size(); ++i)
        if (encoded[i] >= 1 && encoded[i] <= 15) return static_cast<long>(i);
    return -1;
}

Bytes phrasesFile(const PhraseTable& table, bool lz77) {
    const auto& phrases = table.phrases();
    Bytes characters;
    for (const std::string& phrase : phrases) characters.insert(characters.end(), phrase.begin(), phrase.end());
    Bytes out;
    ByteWriter w(out);
    w.u16(static_cast<std::uint32_t>(phrases.size()));
    w.u16(0x0100);
    if (lz77) w.u32(static_cast<std::uint32_t>(characters.size()));
    // Offsets count from the offset array's start, which they follow.
    std::size_t offset = 2 * (phrases.size() + 1);
    // There is one offset more than there are phrases, so the last phrase has an end too: phrases
    // of 3 and 5 bytes give 6, 9 and 14. They count unpacked characters even when those are
    // compressed below.
    w.u16(static_cast<std::uint32_t>(offset));
    for (const std::string& phrase : phrases) {
        offset += phrase.size();
        if (offset > 0xFFFF) throw std::invalid_argument("|Phrases holds at most 64 KB of phrases");
        w.u16(static_cast<std::uint32_t>(offset));
    }
    w.bytes(lz77 ? lz77Compress(characters) : characters);
    return out;
}

}  // namespace hlpbuild
