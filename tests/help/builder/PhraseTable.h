#pragma once
// The phrases a phrase-compressed file shares between its topics, and the
// longest one that starts at a place in a text. Both phrase encoders (the
// |Phrases one and Hall's) use it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hlpbuild {

class PhraseTable {
public:
    explicit PhraseTable(std::vector<std::string> phrases);

    // The number of the longest phrase that `text` starts with, or -1.
    int longestAt(std::string_view text) const;
    const std::vector<std::string>& phrases() const { return m_phrases; }

private:
    std::vector<std::string> m_phrases;
    std::vector<std::vector<int>> m_byFirstByte;  // longest first
};

// Words of three letters or more that occur at least twice in `texts`, the
// ones that save most first, at most `most` of them.
std::vector<std::string> choosePhrases(const std::vector<std::string>& texts, std::size_t most);

}  // namespace hlpbuild
