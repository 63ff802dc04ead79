// discmenu-help on the command line: --text and --html on a file made by
// Halibut (files/zoo.but), and what it says of a file it cannot read.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolder.h"

namespace {

using discmenu::testing::run;

const std::string program = HELP_PROGRAM;
// The compiler joins the two literals, so HELP_VIEWER_MADE has to expand to a quoted string for
// this to build.
const std::string zoo = HELP_VIEWER_MADE "/zoo.hlp";

// A file that cannot be opened gives an empty string and no error of its own; the caller notices
// when its search in the text finds nothing.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TextExport, WritesEveryTopicTitleThenBodyInFileOrder) {
    auto outcome = run({{program, "--text", zoo}});
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    const auto& text = outcome.out;
    // Each topic: its title on a line, then its text; Halibut puts the
    // title in the fixed region again, which is not written twice.
    const char* inOrder[] = {"Contents\nThe zoo of jokes\n",
                             "\nChapter 1: Cats\nThe cat sat on the mat and purred.",
                             "\nSection 1.1: Kittens\nSmall cats play with wool.\n",
                             "\nChapter 2: Dogs\nA dog barks at the postman; see chapter 1 for its foe.\n"};
    // Where the next search starts. It only moves forward, so a part that stands solely before its
    // predecessor is not found and the order is really tested.
    std::size_t at = 0;
    for (const char* part : inOrder) {
        auto found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << "after " << at << ": " << part << "\nin:\n" << text;
        // One past the start of the match, not past its end, because neighbouring parts may share
        // a newline. The first part is 26 characters long: found at 0, it ends with the newline at
        // 25, which may also be the one that opens "\nChapter 1: Cats". A search from 26 would
        // miss it.
        at = found + 1;
    }
    EXPECT_NE(text.find("second bullet of the dogs"), std::string::npos);
}

TEST(HtmlExport, WritesLinkedPagesWithTheContents) {
    discmenu::testing::ScratchFolder folder("help-html");
    // The test does not create "out" itself; the folder comes straight after --html and the help
    // file last.
    auto outcome = run({{program, "--html", (folder.path() / "out").string(), zoo}});
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    auto index = readAll(folder.path() / "out/index.html");
    // The contents come from zoo.cnt, beside zoo.hlp.
    EXPECT_NE(index.find("<li>Chapter 1: Cats</li>"), std::string::npos) << index;
    std::smatch catsPage;
    // The topic's number is not assumed but captured from the link. The match points into index,
    // so index must stay alive and unchanged while catsPage is used.
    ASSERT_TRUE(std::regex_search(index, catsPage, std::regex("<a href=\"(topic-[0-9]+\\.html)\">Section 1\\.1: Kittens</a>")));
    auto kittens = readAll(folder.path() / "out" / catsPage[1].str());
    EXPECT_NE(kittens.find("Small cats play with wool."), std::string::npos);
    EXPECT_NE(kittens.find("<title>Section 1.1: Kittens</title>"), std::string::npos);

    // Each jump leads to a page that was written, and to the right one.
    std::smatch jump;
    std::string dogsPage;
    // Goes through whatever was written, index.html included, and picks out the dogs' page by its
    // title on the way. The whole href is taken as a file name in the folder, so a link with a #
    // part would count as missing.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "out")) {
        auto page = readAll(entry.path());
        if (page.find("<title>Chapter 2: Dogs</title>") != std::string::npos) dogsPage = page;
        // The iterator keeps a pointer to the regex, so it must be a named object that outlives
        // the loop; static also compiles it just once.
        static const std::regex link("href=\"([^\"]+)\"");
        for (std::sregex_iterator it(page.begin(), page.end(), link), end; it != end; ++it)
            EXPECT_TRUE(std::filesystem::exists(folder.path() / "out" / (*it)[1].str())) << entry.path() << ": " << (*it)[1];
    }
    ASSERT_FALSE(dogsPage.empty());
    ASSERT_TRUE(std::regex_search(dogsPage, jump, std::regex("<a href=\"(topic-[0-9]+\\.html)\"><span[^>]*>chapter 1</span></a>")))
        << dogsPage;
    // An existing target is not enough: the page behind "chapter 1" must carry the cats' title.
    EXPECT_NE(readAll(folder.path() / "out" / jump[1].str()).find("<title>Chapter 1: Cats</title>"), std::string::npos);
}

struct BadFileCase {
    const char* name;
    std::optional<std::string> content;  // none: the file does not exist
    const char* says;
};

// OnlyTheMagic gives its length, 4, because its last byte is zero and a plain literal would end
// before it. For that row and Empty only the file's name is required, not a reason.
const BadFileCase badFileCases[] = {
    {"Missing", std::nullopt, "jokes.hlp: No such file or directory"},
    {"NotWinHelp", "This is no help file at all, only text.\n", "jokes.hlp: not a WinHelp file"},
    {"OnlyTheMagic", std::string("?_\3\0", 4), "jokes.hlp"},
    {"Empty", "", "jokes.hlp"},
};

class BadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadFile, IsNamedWithTheReasonAndStatusTwo) {
    discmenu::testing::ScratchFolder folder("help-bad");
    auto path = folder.path() / "jokes.hlp";
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before the program starts. Empty creates a file of no bytes, while Missing creates none.
    if (GetParam().content) std::ofstream(path, std::ios::binary) << *GetParam().content;
    for (const char* mode : {"--text", "--html"}) {
        std::vector<std::string> argv{program, mode};
        if (mode == std::string("--html")) argv.push_back((folder.path() / "out").string());
        argv.push_back(path.string());
        auto outcome = run({argv});
        EXPECT_EQ(outcome.exitStatus, 2) << mode;
        EXPECT_NE(outcome.err.find(GetParam().says), std::string::npos) << mode << ": " << outcome.err;
        // Exactly one newline: the message is a single line and is ended.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << "one line: " << outcome.err;
        EXPECT_TRUE(outcome.out.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Program, BadFile, ::testing::ValuesIn(badFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// There is no name here, so the instantiation below takes no name function and the cases are
// numbered 0 to 5.
struct CommandLineCase {
    std::vector<std::string> arguments;
    int status;
    const char* says;
};

// Status 0 is for what was asked, 1 for a wrong command line; a file that cannot be read gives 2,
// as BadFile checks.
const CommandLineCase commandLineCases[] = {
    {{"--help"}, 0, "Usage: discmenu-help"},
    {{"--version"}, 0, "discmenu-help 1"},
    {{}, 1, "no help file given"},
    {{"--html"}, 1, "--html needs a folder"},
    {{"--frobnicate", "x.hlp"}, 1, "unknown option --frobnicate"},
    {{"a.hlp", "b", "c"}, 1, "too many arguments: c"},
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, SaysWhatIsWrongOrWhatWasAsked) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    auto outcome = run({argv});
    EXPECT_EQ(outcome.exitStatus, GetParam().status);
    // Both streams are searched together, so the cases do not fix which one carries the message.
    EXPECT_NE((outcome.out + outcome.err).find(GetParam().says), std::string::npos) << outcome.out << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(Program, CommandLine, ::testing::ValuesIn(commandLineCases));

}  // namespace
