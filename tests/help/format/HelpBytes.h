#pragma once
// Small WinHelp files made byte by byte for the reader's bad-input tests:
// a container of named internal files, a one-leaf B+ tree, and the pieces
// of |SYSTEM and |TOPIC the cases need.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/LittleEndian.h"

namespace help::test {

using ByteVector = std::vector<std::uint8_t>;

using discmenu::bytes::append16;
using discmenu::bytes::append32;

// A B+ tree header followed by `pages` (each padded to `pageSize`).
ByteVector bTree(std::uint16_t pageSize, std::int16_t rootPage, std::int16_t levels, const std::vector<ByteVector>& pages,
                 std::int16_t claimedPages = -1);
// A leaf page holding `entries` (already encoded) with the given neighbours.
ByteVector leafPage(const std::vector<ByteVector>& entries, std::int16_t previous = -1, std::int16_t next = -1);

// A help file whose directory holds `files`; `directory` replaces the
// directory tree where given.
ByteVector helpContainer(const std::map<std::string, ByteVector>& files, const ByteVector* directory = nullptr);

// |SYSTEM of a WinHelp 3.1 file with the given flags (4: LZ77 topics).
ByteVector system31(std::uint16_t flags);
// One |TOPIC block: its header (first record at `firstLink`) and data.
ByteVector topicBlock(std::uint32_t firstLink, const ByteVector& data);
// A TOPICLINK record header and its data.
ByteVector topicLink(std::uint8_t type, const ByteVector& linkData1, const ByteVector& linkData2,
                     std::uint32_t expandedSize, std::uint32_t next);

}  // namespace help::test
