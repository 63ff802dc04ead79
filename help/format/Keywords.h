#pragma once
// The topic titles of |TTLBTREE and the keyword indexes: |KWBTREE names each
// keyword with a count and a place in |KWDATA, which holds the TOPICOFFSETs
// the keyword leads to (|AWBTREE and |AWDATA likewise for A-keywords).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "help/format/ByteReader.h"

namespace help {

// (TOPICOFFSET, title in the file's code page) pairs.
std::vector<std::pair<std::uint32_t, std::string>> readTitles(Bytes ttlbtree);

struct KeywordEntry {
    std::string keyword;                 // in the file's code page
    std::vector<std::uint32_t> offsets;  // TOPICOFFSETs; 0xFFFFFFFF for a keyword that runs a macro
};

// `what` names the B+ tree ("|KWBTREE") in messages.
std::vector<KeywordEntry> readKeywords(Bytes btree, Bytes data, std::string_view what);

}  // namespace help
