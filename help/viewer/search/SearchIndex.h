#pragma once
// Full-text search over every topic of a help file: built once, in memory,
// as a sorted list of words each with the topics it occurs in, so that a
// query's words are found by prefix with a binary search. No Qt here.
//
// Words are runs of letters and digits (any byte of a UTF-8 sequence counts
// as a letter), compared with ASCII letters folded to lower case. A query
// of several words finds the topics holding every one of them (each word a
// prefix of a word in the topic).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "help/format/HelpDocument.h"

namespace help::viewer {

class SearchIndex {
public:
    explicit SearchIndex(const HelpFile& file);

    // Topic numbers, in file order.
    std::vector<std::uint32_t> find(std::string_view query) const;

    std::size_t wordCount() const { return m_words.size(); }

private:
    struct Word {
        std::string text;
        std::vector<std::uint32_t> topics;  // sorted, no repeats
    };
    std::vector<std::uint32_t> topicsWithPrefix(std::string_view prefix) const;

    std::vector<Word> m_words;  // sorted by text
};

// The words of `text`, lower-cased, in order (repeats kept).
std::vector<std::string> searchWords(std::string_view text);

}  // namespace help::viewer
