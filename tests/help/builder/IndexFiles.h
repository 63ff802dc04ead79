#pragma once
// The internal files that find topics: |CONTEXT (context hash to
// TOPICOFFSET, a B+ tree) or 3.0's |TOMAP and |CTXOMAP, |TTLBTREE (titles by
// TOPICOFFSET), and the keyword files |xWBTREE, |xWDATA and |xWMAP.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/help/builder/BTreeWriter.h"
#include "tests/help/builder/HelpContainer.h"

namespace hlpbuild {

struct TreeFile {
    InternalFile file;
    BTreeLayout layout;
};

// Hashes in the order of a signed long, as the description gives them.
TreeFile contextFile(const std::map<std::uint32_t, std::uint32_t>& hashToOffset, std::size_t entriesPerPage);
TreeFile titleFile(const std::map<std::uint32_t, std::string>& offsetToTitle, std::size_t entriesPerPage);

// |TOMAP: entry 0 the contents topic, entries 1..15 unused (-1), then one
// TOPICPOS per topic from entry 16 on.
InternalFile topicMapFile(std::uint32_t contentsPosition, const std::vector<std::uint32_t>& topicPositions);
// |CTXOMAP: map number and topic position pairs behind a count.
InternalFile contextMapFile(const std::map<std::uint32_t, std::uint32_t>& mapIdToPosition);

// |xWBTREE, |xWDATA, |xWMAP for keyword letter `letter` ('K' gives |KWBTREE).
// Keywords in byte order; each keyword's offsets in topic order.
struct KeywordFiles {
    TreeFile tree;
    InternalFile data, map;
};
KeywordFiles keywordFiles(char letter, const std::map<std::string, std::vector<std::uint32_t>>& keywordToOffsets,
                                   std::size_t entriesPerPage);

}  // namespace hlpbuild
