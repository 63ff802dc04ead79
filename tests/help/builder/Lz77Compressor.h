#pragma once
// WinHelp's LZ77: a flag byte whose bits, least significant first, say
// whether each of the next eight items is a literal byte (0) or a
// back-reference (1); a back-reference is a little-endian word whose low 12
// bits are the distance back less one and whose high 4 bits are the length
// less three. The window is 4096 bytes; nothing refers before the start.
//
// The compressor really looks for repeats (hash chains over three-byte
// prefixes) and emits overlapping references where the text repeats itself,
// so a decoder's copy has to go byte by byte.
#include <cstddef>
#include <span>

#include "tests/help/builder/ByteWriter.h"

namespace hlpbuild {

Bytes lz77Compress(std::span<const std::uint8_t> input);

// The number of back-references lz77Compress emits for `input`, so tests can
// tell that a compressed file exercises them.
std::size_t lz77BackReferences(std::span<const std::uint8_t> input);

}  // namespace hlpbuild
