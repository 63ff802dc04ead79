/*
 * Walks B+ trees and copies their entries, in the order of the walk, into vectors that own their
 * data. readKeywords() also follows each entry into a second span, where the keyword's topic
 * offsets stand.
 */
#include "help/format/Keywords.h"

#include <string>

#include "help/format/BTree.h"

namespace help {

std::vector<std::pair<std::uint32_t, std::string>> readTitles(Bytes ttlbtree) {
    std::vector<std::pair<std::uint32_t, std::string>> titles;
    walkBTree(ttlbtree, "|TTLBTREE", [&](ByteReader& entry) {
        const std::uint32_t offset = entry.u32();
        titles.emplace_back(offset, entry.stringz());
    });
    return titles;
}

std::vector<KeywordEntry> readKeywords(Bytes btree, Bytes data, std::string_view what) {
    std::vector<KeywordEntry> keywords;
    walkBTree(btree, what, [&](ByteReader& entry) {
        KeywordEntry keyword{entry.stringz(), {}};
        const std::uint16_t count = entry.u16();
        const std::uint32_t at = entry.u32();
        // Dividing the bytes left, after checking that at lies inside the data, avoids any
        // overflow. With 20 bytes of data and at = 12, a count of 2 fits and 3 is refused.
        if (at > data.size() || count > (data.size() - at) / 4) {
            entry.fail("keyword \"" + keyword.keyword + "\" leads to " + std::to_string(count) +
                       " topics at byte " + std::to_string(at) + ", past the end of its data (" +
                       std::to_string(data.size()) + " bytes)");
        }
        for (std::uint16_t i = 0; i < count; ++i) keyword.offsets.push_back(readU32(data, at + 4u * i));
        keywords.push_back(std::move(keyword));
    });
    return keywords;
}

}  // namespace help
