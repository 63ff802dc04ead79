// Finding the topic a link, macro or keyword leads to, without widgets.
#include <gtest/gtest.h>

#include "help/viewer/navigation/TopicLookup.h"
#include "tests/help/viewer/SampleHelp.h"

namespace help::testing {
namespace {

using viewer::TopicTarget;

// The target's members are a context string, a context hash and a topic number, in that order, and
// a row sets one of them at most. std::nullopt as the expected topic means that nothing was found.
struct TargetCase {
    const char* name;
    TopicTarget target;
    std::optional<std::uint32_t> topic;
};

const TargetCase targetCases[] = {
    {"AContextString", {std::string("dogs"), {}, {}}, dogsTopic},
    {"AContextStringInAnyCase", {std::string("DOGS"), {}, {}}, dogsTopic},
    {"AMissingContextString", {std::string("horses"), {}, {}}, std::nullopt},
    {"AHash", {{}, contextHash("pun"), {}}, punTopic},
    {"AMissingHash", {{}, contextHash("horses"), {}}, std::nullopt},
    {"ATopicNumber", {{}, {}, catsTopic}, catsTopic},
    {"ATopicNumberPastTheEnd", {{}, {}, 99}, std::nullopt},
    {"NothingIsTheContentsTopic", {}, contentsTopic},
};

class ResolveTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ResolveTarget, FindsTheTopicTheFileHolds) {
    EXPECT_EQ(viewer::resolveTarget(sampleHelpFile(), GetParam().target), GetParam().topic);
}

INSTANTIATE_TEST_SUITE_P(Viewer, ResolveTarget, ::testing::ValuesIn(targetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The unknown topic 77 is left out of the result instead of ending the lookup, and an unknown
// keyword gives an empty list. The last argument chooses the table: with true the lookup goes to
// aKeywords, so "a" gives the pun topic and "animals" adds nothing.
TEST(KeywordTopics, ListsEachTopicOnceInTheKeywordsOrder) {
    HelpFile file = sampleHelpFile();
    file.keywords["whiskers"].push_back(77);  // a topic the file does not hold
    EXPECT_EQ(viewer::keywordTopics(file, {"whiskers", "animals"}, false), (std::vector<std::uint32_t>{catsTopic, dogsTopic}));
    EXPECT_EQ(viewer::keywordTopics(file, {"nothing"}, false), std::vector<std::uint32_t>{});
    file.aKeywords["a"] = {punTopic};
    EXPECT_EQ(viewer::keywordTopics(file, {"a", "animals"}, true), std::vector<std::uint32_t>{punTopic});
}

}  // namespace
}  // namespace help::testing
