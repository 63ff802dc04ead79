/*
 * Builds a full-text index of a help file and answers queries from it. The constructor decodes
 * every topic, splits its title and text with searchWords and keeps a sorted list of words, each
 * with its sorted topic numbers. find splits the query with the same function, so both sides fold
 * alike, and returns the topics that hold, for each query word, a word starting with it.
 */
#include "help/viewer/search/SearchIndex.h"

#include <algorithm>
#include <unordered_map>

#include "help/viewer/document/HelpText.h"

namespace help::viewer {
namespace {

// Bytes from 0x80 up count as letters, which keeps multi-byte characters whole within a word.
// folded changes ASCII letters only, so accented capitals and small letters stay different.
bool isWordByte(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

char folded(unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }

// Both lists must be sorted, as topicsWithPrefix returns them.
std::vector<std::uint32_t> intersection(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    std::vector<std::uint32_t> both;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    return both;
}

}  // namespace

// "CD-ROM 2" gives "cd", "rom" and "2". Repeated words are kept.
std::vector<std::string> searchWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (unsigned char c : text) {
        if (isWordByte(c)) {
            word += folded(c);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

SearchIndex::SearchIndex(const HelpFile& file) {
    std::unordered_map<std::string, std::vector<std::uint32_t>> topicsByWord;
    for (const auto& topic : file.topics) {
        const DecodedTopic decoded = file.decodeTopic(topic.number);
        // The line break stops the title's last word from running into the first word of the text.
        std::string text = topic.title + '\n' + blocksText(decoded.nonScrolling) + blocksText(decoded.body);
        for (auto& word : searchWords(text)) {
            auto& topics = topicsByWord[std::move(word)];
            // Checking the last entry is enough to catch repeats within one topic, since topics
            // are taken one after another.
            if (topics.empty() || topics.back() != topic.number) topics.push_back(topic.number);
        }
    }
    m_words.reserve(topicsByWord.size());
    for (auto& [text, topics] : topicsByWord) {
        std::sort(topics.begin(), topics.end());
        topics.erase(std::unique(topics.begin(), topics.end()), topics.end());
        m_words.push_back({text, std::move(topics)});
    }
    // topicsWithPrefix searches by halves and needs this byte order.
    std::sort(m_words.begin(), m_words.end(), [](const Word& a, const Word& b) { return a.text < b.text; });
}

std::vector<std::uint32_t> SearchIndex::topicsWithPrefix(std::string_view prefix) const {
    auto first = std::lower_bound(m_words.begin(), m_words.end(), prefix,
                                  [](const Word& word, std::string_view key) { return word.text < key; });
    std::vector<std::uint32_t> topics;
    // Words with a common prefix lie side by side, so the walk ends at the first that differs:
    // "print" takes in "print" and "printer". A topic can come from several of them, hence the
    // sort and unique below.
    for (auto it = first; it != m_words.end() && std::string_view(it->text).substr(0, prefix.size()) == prefix; ++it)
        topics.insert(topics.end(), it->topics.begin(), it->topics.end());
    std::sort(topics.begin(), topics.end());
    topics.erase(std::unique(topics.begin(), topics.end()), topics.end());
    return topics;
}

std::vector<std::uint32_t> SearchIndex::find(std::string_view query) const {
    auto words = searchWords(query);
    if (words.empty()) return {};
    auto topics = topicsWithPrefix(words.front());
    // Each further word can only narrow the result, so an empty one ends the loop: {1, 4, 7} and
    // {4, 7, 9} leave {4, 7}.
    for (std::size_t i = 1; i < words.size() && !topics.empty(); ++i)
        topics = intersection(topics, topicsWithPrefix(words[i]));
    return topics;
}

}  // namespace help::viewer
