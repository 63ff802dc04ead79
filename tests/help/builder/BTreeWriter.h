#pragma once
// Writes a WinHelp B+ tree: the 38-byte BTREEHEADER, then the pages. Leaves
// hold the entries in the order given (the caller sorts them); index pages
// above them hold each child's first key and page number, with the first
// child in PreviousPage. Leaves are numbered first, then each index level,
// so the root is the last page.
#include <cstddef>
#include <string>
#include <vector>

#include "tests/help/builder/ByteWriter.h"

namespace hlpbuild {

struct BTreeEntry {
    Bytes key;    // as stored, e.g. a NUL-terminated name or a 4-byte long
    Bytes value;  // what a leaf stores after the key
};

struct BTreeShape {
    std::string structure;            // the header's format string, e.g. "z4"
    std::uint16_t flags = 0x0002;     // 0x0400 added for the internal directory
    std::size_t pageSize = 2048;
    std::size_t maxEntriesPerPage = 0;  // 0: as many as fit; small values force more levels
};

// Where the pages went, for tests that damage them.
struct BTreeLayout {
    std::size_t pageCount = 0, leafCount = 0, levels = 0, rootPage = 0;
    std::size_t firstPageOffset = 38;  // from the start of the tree
    std::size_t pageSize = 0;
};

Bytes writeBTree(const std::vector<BTreeEntry>& entries, const BTreeShape& shape, BTreeLayout* layout = nullptr);

constexpr std::size_t kBTreeHeaderSize = 38;

}  // namespace hlpbuild
