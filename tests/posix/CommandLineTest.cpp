// Splitting a command line into program and argument, and translating the
// words that name files on the drive.

#include <gtest/gtest.h>

#include "tests/posix/DiscTree.h"
#include "base/Text.h"
#include "platform/posix/drive/PathTranslation.h"
#include "platform/posix/start/CommandLine.h"

namespace discmenu {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

// One case of splitting. An argument of nothing means that the line has none, which the test tells
// apart from an empty one.
struct SplitRow {
    const char* name;
    std::u16string_view line;
    std::u16string_view program;
    std::optional<std::u16string_view> argument;
};
// GoogleTest finds this by the row's type and prints the case's name in messages instead of the
// row's bytes.
void PrintTo(const SplitRow& row, std::ostream* out) { *out << row.name; }

class Split : public ::testing::TestWithParam<SplitRow> {};

TEST_P(Split, FirstWordIsTheProgramTheRestOneArgument) {
    const SplitRow& row = GetParam();
    const CommandLine line = splitCommandLine(row.line);
    EXPECT_EQ(toUtf8(line.program), toUtf8(row.program));
    // Ends the test on a mismatch, because the comparison below dereferences line.argument
    // whenever the row has one.
    ASSERT_EQ(line.argument.has_value(), row.argument.has_value());
    if (row.argument) {
        EXPECT_EQ(toUtf8(*line.argument), toUtf8(*row.argument));
    }
}

// In "  mplayer.exe \t  a  b  " the leading blanks and the run of blanks and tab after the program
// go, and "a  b  " stays as it is, inner and trailing blanks included. The row with a NUL needs
// its sv suffix: a view made from the bare literal would end at the NUL, and the "b" behind it
// would never reach the splitter.
INSTANTIATE_TEST_SUITE_P(
    Lines, Split,
    ::testing::Values(
        SplitRow{"ProgramAlone", u"\\picture\\ads\\show.exe", u"\\picture\\ads\\show.exe", {}},
        SplitRow{"MediaPlayer", u"mplayer.exe \\cat\\sp\\xmas.qt", u"mplayer.exe", u"\\cat\\sp\\xmas.qt"},
        SplitRow{"BlanksInTheArgumentStay", u"progman.exe /media/user/HUMOUR DISC/jokes\\jokes.hlp",
                 u"progman.exe", u"/media/user/HUMOUR DISC/jokes\\jokes.hlp"},
        SplitRow{"SeparatingBlanksSkippedTrailingKept", u"  mplayer.exe \t  a  b  ", u"mplayer.exe",
                 u"a  b  "},
        SplitRow{"TabSeparates", u"prog\targ", u"prog", u"arg"},
        SplitRow{"QuotesAreOrdinary", u"\"my prog\" x", u"\"my", u"prog\" x"},
        SplitRow{"TrailingBlanksOnlyGiveNoArgument", u"prog   ", u"prog", {}},
        SplitRow{"Empty", u"", u"", {}},
        SplitRow{"BlanksOnly", u" \t ", u"", {}},
        SplitRow{"EndsAtNul", u"prog a\0b"sv, u"prog", u"a"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TranslateRow {
    const char* name;
    std::u16string_view word;        // "{root}" stands for the drive's root
    std::optional<const char*> expected;  // relative to the root; nothing: not on the drive
};
void PrintTo(const TranslateRow& row, std::ostream* out) { *out << row.name; }

class Translate : public ::testing::TestWithParam<TranslateRow> {};

TEST_P(Translate, WordsThatNameFilesOnTheDriveBecomeRealPaths) {
    testing::DiscTree tree("HUMOUR DISC");
    tree.file("jokes/JOKES.HLP", "");
    const DiscDrive drive(tree.root());
    const TranslateRow& row = GetParam();

    // The root is a fresh folder known only at run time, so it is filled in here, by way of UTF-8
    // because expandPlaceholders works on bytes.
    const std::u16string word =
        fromUtf8(testing::expandPlaceholders(toUtf8(row.word), {{"{root}", tree.root()}}));
    const auto path = pathOnDrive(drive, word);
    ASSERT_EQ(path.has_value(), row.expected.has_value()) << (path ? path->string() : "");
    if (row.expected) {
        // The file was created as JOKES.HLP and the words spell it in other cases, so an equal
        // path shows that the name on the disc came back, not the word's spelling.
        EXPECT_EQ(*path, tree.root() / *row.expected);
    }
}

// A word is translated when it starts with a backslash or with the root and holds a backslash.
// From {root}/jokes the first ".." reaches the root and the next leaves it, so that row expects
// nothing, while "jokes/..\\jokes" stays inside.
INSTANTIATE_TEST_SUITE_P(
    Words, Translate,
    ::testing::Values(
        TranslateRow{"RootRelative", u"\\jokes\\jokes.hlp", "jokes/JOKES.HLP"},
        TranslateRow{"CurrentDirectoryAndSuffix", u"{root}/jokes\\jokes.hlp", "jokes/JOKES.HLP"},
        TranslateRow{"FullPathInOtherCaseBelowRoot", u"{root}/JOKES\\Jokes.hlp", "jokes/JOKES.HLP"},
        TranslateRow{"RootItselfWithSuffix", u"{root}\\jokes", "jokes"},
        TranslateRow{"DotDotWithinRoot", u"{root}/jokes/..\\jokes\\jokes.hlp", "jokes/JOKES.HLP"},
        TranslateRow{"DotDotLeavesRoot", u"{root}/jokes/..\\..\\..\\etc\\passwd", std::nullopt},
        TranslateRow{"FullPathElsewhere", u"/usr/share\\doc", std::nullopt},
        TranslateRow{"FullPathWithoutBackslash", u"{root}/jokes/jokes.hlp", std::nullopt},
        TranslateRow{"BareName", u"mplayer.exe", std::nullopt},
        TranslateRow{"RelativeWithBackslash", u"jokes\\jokes.hlp", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace discmenu
