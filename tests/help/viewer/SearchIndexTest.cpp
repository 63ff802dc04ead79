// Full-text search on a real manual (PuTTY's, files/README.md) and on the
// sample file: words found by prefix, several words together, letter case.
#include <gtest/gtest.h>

#include "help/format/HelpReader.h"
#include "help/viewer/search/SearchIndex.h"
#include "tests/help/viewer/SampleHelp.h"

namespace help::viewer {
namespace {

// Turns topic numbers into titles so that the expected lists stay readable; the order is kept, and
// each number must be a valid index into the file's topics.
std::vector<std::string> titles(const HelpFile& file, const std::vector<std::uint32_t>& topics) {
    std::vector<std::string> found;
    for (auto topic : topics) found.push_back(file.topics[topic].title);
    return found;
}

struct SearchCase {
    const char* query;
    std::vector<std::string> titles;
};

// A topic must hold every word of the query: "the" is in three topics, "the mat" in one, and "cat
// dog" in none, as no topic has both. "cat" finds Contents through the text of its link, and
// "jokes" finds it through the fixed heading. A query without a word gives nothing, not
// everything.
const SearchCase sampleCases[] = {
    {"cat", {"Contents", "Cats"}},
    {"CAT", {"Contents", "Cats"}},
    {"sat", {"Cats"}},
    {"dog", {"Dogs"}},
    {"the", {"Contents", "Cats", "Dogs"}},
    {"the mat", {"Cats"}},
    {"reword", {"Pun"}},
    {"jokes", {"Contents"}},
    {"line 199", {"Dogs"}},
    {"cat dog", {}},
    {"", {}},
    {"  ,. ", {}},
};

class SampleSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SampleSearch, FindsTheTopics) {
    auto file = testing::sampleHelpFile();
    SearchIndex index(file);
    EXPECT_EQ(titles(file, index.find(GetParam().query)), GetParam().titles);
}

INSTANTIATE_TEST_SUITE_P(Viewer, SampleSearch, ::testing::ValuesIn(sampleCases));

TEST(ManualSearch, FindsThePagesOfAWordInFileOrder) {
    auto file = readHelpFile(HELP_REAL_FILES "/putty.hlp");
    SearchIndex index(file);
    auto pageant = index.find("pageant");
    ASSERT_GT(pageant.size(), 5u);
    EXPECT_TRUE(std::is_sorted(pageant.begin(), pageant.end()));
    // Further words may only narrow the result: fewer topics than for "pageant" alone, and each of
    // them among those.
    auto both = index.find("pageant agent forwarding");
    EXPECT_FALSE(both.empty());
    EXPECT_LT(both.size(), pageant.size());
    for (auto topic : both) EXPECT_NE(std::find(pageant.begin(), pageant.end(), topic), pageant.end());
    EXPECT_TRUE(index.find("zzyzzyx").empty());
}

}  // namespace
}  // namespace help::viewer
