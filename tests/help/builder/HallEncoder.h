#pragma once
// Hall's phrase compression (WinHelp 4.0). Each code byte says what follows
// from its low bits: xxxxxxx0 phrase x (0..127); xxxxxx01 plus the next
// byte, phrase 128 + 256 * x + next; xxxxx011 the next x+1 bytes as they
// are; xxxx0111 x+1 spaces; xxxx1111 x+1 NULs.
// The phrases go into |PhrImage (LZ77-compressed where that is smaller) and
// their lengths into |PhrIndex, as a bit stream read 32 bits at a time,
// least significant first: per phrase, a one for each 2^BitCount in its
// length less one, a zero, then BitCount low bits of the rest.
#include <string_view>

#include "tests/help/builder/ByteWriter.h"
#include "tests/help/builder/PhraseTable.h"

namespace hlpbuild {

constexpr std::size_t kMostHallPhrases = 128 + 64 * 256;

Bytes hallEncode(std::string_view text, const PhraseTable& table);

// Where the first two-byte phrase code sits in an encoded text, or -1.
long firstHallPhraseCode(const Bytes& encoded);

struct HallFiles {
    Bytes index;  // |PhrIndex
    Bytes image;  // |PhrImage
};
HallFiles hallFiles(const PhraseTable& table);

}  // namespace hlpbuild
