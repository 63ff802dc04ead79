#pragma once
// WinHelp's LZ77: a flag byte whose bits, lowest first, say whether the next
// item is a literal byte (0) or a back reference (1): a little-endian word
// whose low 12 bits are the distance less one and whose high 4 bits are the
// length less three.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "help/format/ByteReader.h"

namespace help {

// The most output `inputSize` compressed bytes can give: 17 bytes (a flag
// byte and eight references of 2 bytes) give at most 8 * 18 = 144 bytes, so
// a size field claiming more than this is a lie and is refused before
// anything is allocated.
std::size_t lz77MaxOutput(std::size_t inputSize);

// Decompresses `input`, stopping after `outLimit` bytes (the rest of the
// input is then not read). A reference to before the start of the output
// throws FormatError naming `what`.
std::vector<std::uint8_t> lz77Decompress(Bytes input, std::size_t outLimit, std::string_view what);

}  // namespace help
