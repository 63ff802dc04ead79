// The .cnt contents file: its lines as the viewer reads them, and the file
// found beside a help file whatever the letter case of its extension.
#include <gtest/gtest.h>

#include <fstream>

#include "help/viewer/contents/ContentsFile.h"
#include "tests/support/ScratchFolder.h"

namespace help::viewer {
namespace {

// One line of a .cnt file and what the parser should make of it. Where `read` is false the line
// must yield no entry at all, and `entry` is not looked at.
struct EntryCase {
    const char* line;
    bool read;
    ContentsEntry entry;
};

// The fields after the title are cut at "=", then "@" for the file and ">" for the window, either
// of which may be absent. An "=" escaped with a backslash stays in the title, and spaces around
// title and context are dropped. A line with "=" but nothing after it is rejected, whereas one
// with no "=" is a heading.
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
    // Stops the test here on a wrong count, since front() on an empty vector is undefined.
    ASSERT_EQ(contents.entries.size(), 1u);
    const auto& entry = contents.entries.front();
    const auto& expected = GetParam().entry;
    EXPECT_EQ(entry.level, expected.level);
    EXPECT_EQ(entry.title, expected.title);
    EXPECT_EQ(entry.context, expected.context);
    EXPECT_EQ(entry.file, expected.file);
    EXPECT_EQ(entry.window, expected.window);
}

// No name function is given, so the cases are reported by their index in entryCases; inserting a
// row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Viewer, ContentsLine, ::testing::ValuesIn(entryCases));

// The line ends are \r\n and one line is empty: neither may leave a stray \r in a value or add an
// entry. The :Index line has to pass without disturbing the lines around it.
TEST(ContentsFile, ReadsItsCommandsAndSkipsTheOthers) {
    auto contents = parseContentsFile(":Base jokes.hlp\r\n:Title The Jokes\r\n:Index Others=others.hlp\r\n"
                                      ":Link other.hlp\r\n\r\n1 Top=Top\r\n");
    EXPECT_EQ(contents.base, "jokes.hlp");
    EXPECT_EQ(contents.title, "The Jokes");
    ASSERT_EQ(contents.entries.size(), 1u);
    EXPECT_EQ(contents.entries[0].context, "Top");
    EXPECT_EQ(contents.links, std::vector<std::string>{"other.hlp"});
}

// Binary mode keeps the line ends as given. The stream is a temporary, so the file is flushed and
// closed by the end of the statement and can be read straight after.
void write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// :Include puts another file's entries where it stands, named in their own
// help file; a loop and a missing file are cut and named.
TEST(ContentsFile, IncludesTheEntriesOfOtherContentsFiles) {
    discmenu::testing::ScratchFolder folder("help-include");
    write(folder.path() / "main.cnt", "1 Book\r\n:Include extra.cnt\r\n2 Main topic=main_one\r\n:Include gone.cnt\r\n");
    // Upper case on disc but included as extra.cnt, so the lookup has to ignore case. Its last
    // line leads back to main.cnt and closes the loop, with the command itself in lower case.
    write(folder.path() / "EXTRA.CNT", ":Base second.hlp\n2 Extra=sec_one\n:Include inner.cnt\n:include main.cnt\n");
    write(folder.path() / "inner.cnt", "3 Inner heading\n3 Inner=inner_one@third.hlp\n4 Same file=main_two@MAIN.HLP\n");
    auto contents = parseContentsFile("1 Book\n:Include extra.cnt\n2 Main topic=main_one\n:Include gone.cnt\n");
    // Parsing just notes the includes; no other file's entries are there until expandIncludes has
    // run.
    ASSERT_EQ(contents.includes.size(), 2u);
    std::vector<std::string> problems;
    // The path of main.cnt tells expandIncludes where the parsed text came from, which the text
    // alone does not say.
    expandIncludes(contents, folder.path() / "main.cnt", folder.path() / "main.hlp", problems);
    std::vector<std::string> seen;
    for (const auto& entry : contents.entries)
        seen.push_back(std::to_string(entry.level) + " " + entry.title + "=" + entry.context + "@" + entry.file);
    // Extra takes second.hlp from the :Base of its own file, while an entry that names a file
    // keeps that name as spelt. Headings have no context and so get no file, and the main file's
    // own entries keep theirs empty. The order shows the included entries standing between Book
    // and Main topic.
    EXPECT_EQ(seen, (std::vector<std::string>{"1 Book=@", "2 Extra=sec_one@second.hlp", "3 Inner heading=@",
                                              "3 Inner=inner_one@third.hlp", "4 Same file=main_two@MAIN.HLP",
                                              "2 Main topic=main_one@"}));
    ASSERT_EQ(problems.size(), 2u);
    // The order of the problems is checked too: the missing file comes before the loop, although
    // the loop sits in the file included earlier.
    EXPECT_NE(problems[0].find("gone.cnt"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("includes itself"), std::string::npos) << problems[1];
    EXPECT_TRUE(contents.includes.empty());
}

TEST(ContentsFile, IsFoundBesideTheHelpFileInAnyLetterCase) {
    discmenu::testing::ScratchFolder folder("help-contents");
    std::ofstream(folder.path() / "JOKES.hlp") << "";
    EXPECT_EQ(findContentsFile(folder.path() / "JOKES.hlp"), std::nullopt);
    std::ofstream(folder.path() / "JOKES.CNT") << "1 Top=Top\n";
    EXPECT_EQ(findContentsFile(folder.path() / "JOKES.hlp"), folder.path() / "JOKES.CNT");
    EXPECT_EQ(findContentsFile(folder.path() / "jokes.hlp"), std::nullopt) << "the name itself is matched as written";
}

}  // namespace
}  // namespace help::viewer
