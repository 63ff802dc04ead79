// --text on topics made here: each title is written once, whether or not
// the topic repeats it as its first line.
#include <gtest/gtest.h>

#include <sstream>

#include "help/viewer/export/TextExport.h"
#include "tests/help/viewer/SampleHelp.h"

namespace help::testing {
namespace {

// A row's paragraphs are strings, and an empty one stands for a paragraph without content.
// `written` is the whole output, so stray blank lines fail too. In AfterAnEmptySpacingParagraph
// the fixed region is "", "Cats", "": the blank before the title and the repeated title are
// dropped, while the blank after it stays as the empty line in "Cats\n\nPurr.\n\n".
struct TitleCase {
    const char* name;
    const char* title;
    std::vector<const char*> fixed, body;  // a paragraph each
    const char* written;
};

const TitleCase titleCases[] = {
    {"RepeatedInTheFixedRegion", "Cats", {"Cats"}, {"Purr."}, "Cats\nPurr.\n\n"},
    {"AfterAnEmptySpacingParagraph", "Cats", {"", "Cats", ""}, {"Purr."}, "Cats\n\nPurr.\n\n"},
    {"RepeatedAsTheBodysFirstLine", "Cats", {}, {"Cats", "Purr."}, "Cats\nPurr.\n\n"},
    {"WithBlanksAroundIt", "Cats", {" Cats  "}, {"Purr."}, "Cats\nPurr.\n\n"},
    {"NotRepeated", "Cats", {"Felines"}, {"Purr."}, "Cats\nFelines\nPurr.\n\n"},
    {"OnlyItsStartRepeated", "Cats", {}, {"Cats purr."}, "Cats\nCats purr.\n\n"},
    {"RepeatedLaterOnly", "Cats", {}, {"Purr.", "Cats"}, "Cats\nPurr.\nCats\n\n"},
    {"Untitled", "", {}, {"", "Purr."}, "\n\nPurr.\n\n"},
};

class TextTitle : public ::testing::TestWithParam<TitleCase> {};

// The file holds this one topic. With an empty title nothing is taken for a repetition: the
// Untitled row keeps the title's empty line and the blank paragraph's line, hence two newlines
// before "Purr.".
TEST_P(TextTitle, IsWrittenOnce) {
    HelpFile file;
    Topic topic;
    topic.title = GetParam().title;
    for (const char* text : GetParam().fixed) topic.handMade().nonScrolling.push_back(text[0] ? textParagraph(text) : Paragraph{});
    for (const char* text : GetParam().body) topic.handMade().body.push_back(text[0] ? textParagraph(text) : Paragraph{});
    file.topics.push_back(topic);
    std::ostringstream out;
    viewer::writeText(file, out);
    EXPECT_EQ(out.str(), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Viewer, TextTitle, ::testing::ValuesIn(titleCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace help::testing
