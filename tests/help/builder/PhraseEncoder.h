#pragma once
// The phrase compression of WinHelp 3.0 and 3.1: a phrase in the text
// becomes two bytes, the first 1..15, holding twice the phrase number, plus
// one when a space follows the phrase (the space is then left out). Other
// bytes stand for themselves, so texts never hold bytes 1..15.
// The table is |Phrases: 3.0 stores the phrase bytes as they are, 3.1 and
// later LZ77-compress them behind a DecompressedSize.
#include <string_view>

#include "tests/help/builder/ByteWriter.h"
#include "tests/help/builder/PhraseTable.h"

namespace hlpbuild {

constexpr std::size_t kMostOldStylePhrases = 1920;

Bytes phraseEncode(std::string_view text, const PhraseTable& table);

// Where the first phrase code sits in an encoded text, or -1.
long firstPhraseCode(const Bytes& encoded);

Bytes phrasesFile(const PhraseTable& table, bool lz77);

}  // namespace hlpbuild
