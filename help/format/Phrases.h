#pragma once
// Phrase compression of topic text. A phrase table comes from |Phrases (the
// 3.0 form stored as it is, the 3.1 form with its phrases LZ77-compressed)
// or from Hall's |PhrIndex (bit-packed phrase lengths) and |PhrImage (the
// phrases, LZ77-compressed or stored). expand() turns a record's stored
// text back into the text it stands for.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "help/format/ByteReader.h"

namespace help {

class PhraseTable {
public:
    enum class Kind : std::uint8_t { Classic, Hall };

    static PhraseTable fromPhrases(Bytes phrases, bool compressed);
    static PhraseTable fromHall(Bytes index, Bytes image);

    std::size_t count() const { return m_offsets.empty() ? 0 : m_offsets.size() - 1; }
    std::string_view phrase(std::size_t number) const;
    std::size_t longest() const { return m_longest; }

    // Expands `stored` into at most `outLimit` bytes. A phrase number out
    // of range throws FormatError.
    std::vector<std::uint8_t> expand(Bytes stored, std::size_t outLimit) const;

private:
    PhraseTable(Kind kind, std::vector<std::uint8_t> text, std::vector<std::uint32_t> offsets, std::string_view what);
    void append(std::vector<std::uint8_t>& out, std::size_t number, std::size_t outLimit) const;

    Kind m_kind;
    std::vector<std::uint8_t> m_text;
    std::vector<std::uint32_t> m_offsets;  // count() + 1 of them: phrase i is [offsets[i], offsets[i + 1])
    std::size_t m_longest = 0;
};

}  // namespace help
