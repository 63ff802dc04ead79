// The .cnt contents file: its lines as the viewer reads them, and the file
// found beside a help file whatever the letter case of its extension.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/ScratchFolder.h"
#include "help/viewer/ContentsFile.h"

namespace help::viewer {
namespace {

// Where read is false the line must give no entry at all, and the entry beside it is not looked
// at.
struct EntryCase {
    const char* line;
    bool read;
    ContentsEntry entry;
};

// The context follows the first "=" that has no backslash before it, then "@" brings the file and
// ">" the window. A line without "=" is a heading with an empty context, but a line with "=" and
// nothing after it gives no entry. Blanks around title and context are dropped, and a level must
// be a number from 1 up with a title behind it.
const EntryCase entryCases[] = {
    {"1 Chapter 1: Cats", true, {1, "Chapter 1: Cats", "", "", ""}},
    {"2 Cats=t00000000", true, {2, "Cats", "t00000000", "", ""}},
    {"3 Dogs=dogs@other.hlp", true, {3, "Dogs", "dogs", "other.hlp", ""}},
    {"2 Dogs=dogs@other.hlp>second", true, {2, "Dogs", "dogs", "other.hlp", "second"}},
    {"2 Dogs=dogs>second", true, {2, "Dogs", "dogs", "", "second"}},
    {"1 a \\= b=eq", true, {1, "a = b", "eq", "", ""}},
    {"1   Spaced title  =  ctx  ", true, {1, "Spaced title", "ctx", "", ""}},
    {"1 No context=", false, {}},
    {"x Not a level", false, {}},
    {"0 Level zero", false, {}},
    {"1", false, {}},
};

class ContentsLine : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ContentsLine, IsReadAsItsEntry) {
    auto contents = parseContentsFile(GetParam().line);
    if (!GetParam().read) {
        EXPECT_TRUE(contents.entries.empty());
        return;
    }
    // Stops the test here if the count is wrong, as front() on an empty list is undefined.
    ASSERT_EQ(contents.entries.size(), 1u);
    const auto& entry = contents.entries.front();
    const auto& expected = GetParam().entry;
    EXPECT_EQ(entry.level, expected.level);
    EXPECT_EQ(entry.title, expected.title);
    EXPECT_EQ(entry.context, expected.context);
    EXPECT_EQ(entry.file, expected.file);
    EXPECT_EQ(entry.window, expected.window);
}

INSTANTIATE_TEST_SUITE_P(Viewer, ContentsLine, ::testing::ValuesIn(entryCases));

TEST(ContentsFile, ReadsItsCommandsAndSkipsTheOthers) {
    // The lines end in CR LF, so a CR left on a value would show in the comparisons. The :Index
    // and :Link lines and the blank one must add no entry.
    auto contents = parseContentsFile(":Base jokes.hlp\r\n:Title The Jokes\r\n:Index Others=others.hlp\r\n"
                                      ":Link other.hlp\r\n\r\n1 Top=Top\r\n");
    EXPECT_EQ(contents.base, "jokes.hlp");
    EXPECT_EQ(contents.title, "The Jokes");
    ASSERT_EQ(contents.entries.size(), 1u);
    EXPECT_EQ(contents.entries[0].context, "Top");
}

TEST(ContentsFile, IsFoundBesideTheHelpFileInAnyLetterCase) {
    discmenu::testing::ScratchFolder folder("help-contents");
    // The stream is a temporary, closed at the end of the statement, so the file is on disk before
    // the search.
    std::ofstream(folder.path() / "JOKES.hlp") << "";
    // With no contents file in the folder the search gives nothing.
    EXPECT_EQ(findContentsFile(folder.path() / "JOKES.hlp"), std::nullopt);
    std::ofstream(folder.path() / "JOKES.CNT") << "1 Top=Top\n";
    EXPECT_EQ(findContentsFile(folder.path() / "JOKES.hlp"), folder.path() / "JOKES.CNT");
    EXPECT_EQ(findContentsFile(folder.path() / "jokes.hlp"), std::nullopt) << "the name itself is matched as written";
}

}  // namespace
}  // namespace help::viewer
