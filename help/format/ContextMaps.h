#pragma once
// The maps that lead to topics: |CONTEXT (WinHelp 3.1 and later: context
// hash to TOPICOFFSET, a B+ tree), and WinHelp 3.0's |TOMAP (topic number
// to the TOPICPOS of its header) and |CTXOMAP (map number to topic).
#include <cstdint>
#include <utility>
#include <vector>

#include "help/format/ByteReader.h"

namespace help {

// (hash, TOPICOFFSET) pairs in hash order.
std::vector<std::pair<std::uint32_t, std::uint32_t>> readContextFile(Bytes context);
// TOPICPOS by topic number.
std::vector<std::uint32_t> readTopicMap(Bytes tomap);
// (map number, topic place) pairs.
std::vector<std::pair<std::uint32_t, std::uint32_t>> readContextMap(Bytes ctxomap);

}  // namespace help
