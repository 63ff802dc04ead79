/*
 * Finds the longest known phrase at a place in a text, and picks the words worth making into
 * phrases. The constructor groups phrase numbers by first byte and sorts each group by length, so
 * a lookup tries only one group and can stop at its first match. A phrase's number is its place in
 * the list given to the constructor, and sorting the groups leaves that unchanged.
 */
#include "tests/help/builder/PhraseTable.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace hlpbuild {

PhraseTable::PhraseTable(std::vector<std::string> phrases) : m_phrases(std::move(phrases)), m_byFirstByte(256) {
    for (std::size_t i = 0; i < m_phrases.size(); ++i) {
        if (m_phrases[i].empty()) throw std::invalid_argument("empty phrase");
        m_byFirstByte[static_cast<unsigned char>(m_phrases[i][0])].push_back(static_cast<int>(i));
    }
    // The stable sort keeps equally long phrases in number order, so of two identical phrases the
    // lower number is found.
    for (auto& list : m_byFirstByte)
        std::stable_sort(list.begin(), list.end(), [&](int a, int b) { return m_phrases[a].size() > m_phrases[b].size(); });
}

int PhraseTable::longestAt(std::string_view text) const {
    if (text.empty()) return -1;
    // substr() stops at the end of the text, so a phrase longer than what is left compares unequal
    // and the next, shorter one is tried.
    for (int number : m_byFirstByte[static_cast<unsigned char>(text[0])])
        if (text.substr(0, m_phrases[number].size()) == m_phrases[number]) return number;
    return -1;
}

std::vector<std::string> choosePhrases(const std::vector<std::string>& texts, std::size_t most) {
    std::map<std::string, std::size_t> counts;
    for (const std::string& text : texts) {
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = start;
            while (end < text.size() && static_cast<unsigned char>(text[end]) > ' ') ++end;
            if (end - start >= 3) ++counts[text.substr(start, end - start)];
            start = end + 1;
        }
    }
    std::vector<std::pair<std::size_t, std::string>> saving;
    for (const auto& [word, count] : counts)
        if (count >= 2) saving.emplace_back(count * (word.size() - 2), word);
    std::stable_sort(saving.begin(), saving.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> chosen;
    for (std::size_t i = 0; i < saving.size() && i < most; ++i) chosen.push_back(saving[i].second);
    return chosen;
}

}  // namespace hlpbuild
