// Where the reader goes, without widgets: the way Back goes and the
// history (Navigation), the marks macros set, and the help files a link
// or macro names (SiblingFile).
#include <fstream>

#include <gtest/gtest.h>

#include "help/viewer/navigation/Navigation.h"
#include "help/viewer/navigation/SiblingFile.h"
#include "tests/support/ScratchFolder.h"

namespace help::viewer {
namespace {

using Topics = std::vector<std::uint32_t>;

TEST(NavigationBack, RetracesTheTopicsShownAndTheHistoryKeepsEveryStep) {
    Navigation navigation;
    EXPECT_EQ(navigation.back(), std::nullopt);
    for (std::uint32_t topic : {1, 2, 2, 3}) navigation.visit(topic);  // the topic shown again is no step
    EXPECT_EQ(navigation.history(), (Topics{1, 2, 3}));
    EXPECT_EQ(navigation.back(), 2u);
    EXPECT_EQ(navigation.back(), 1u);
    EXPECT_FALSE(navigation.canGoBack());
    EXPECT_EQ(navigation.back(), std::nullopt);
    EXPECT_EQ(navigation.current(), 1u);
    // Back shows a topic again, so the History lists it again.
    EXPECT_EQ(navigation.history(), (Topics{1, 2, 3, 2, 1}));
}

TEST(NavigationBack, AfterATopicShownFromAnEarlierOneLeadsThereAndNotToTheOnesLeft) {
    Navigation navigation;
    navigation.visit(1);
    navigation.visit(2);
    navigation.back();
    navigation.visit(3);
    EXPECT_EQ(navigation.back(), 1u);
    EXPECT_EQ(navigation.back(), std::nullopt);
}

TEST(NavigationMarks, KeepTheTopicShownWhenSavedUntilDeleted) {
    Navigation navigation;
    navigation.setMark("before");  // no topic shown yet: nothing to keep
    EXPECT_EQ(navigation.mark("before"), std::nullopt);
    navigation.visit(4);
    navigation.setMark("m");
    navigation.visit(7);
    EXPECT_EQ(navigation.mark("m"), 4u);
    navigation.setMark("m");  // saved again: the topic shown now
    navigation.back();
    EXPECT_EQ(navigation.mark("m"), 7u);
    navigation.deleteMark("m");
    navigation.deleteMark("never saved");
    EXPECT_EQ(navigation.mark("m"), std::nullopt);
}

struct NameCase {
    const char* name;
    const char* shown;
    const char* written;
    bool names;
};

const NameCase nameCases[] = {
    {"TheSameName", "zoo.hlp", "zoo.hlp", true},
    {"InAnyCase", "/disc/HELP/ZOO.HLP", "Zoo.Hlp", true},
    {"ByTheLastPartOfAWindowsPath", "/disc/zoo.hlp", "C:\\WINDOWS\\HELP\\ZOO.HLP", true},
    {"ByTheLastPartOfAPosixPath", "/disc/zoo.hlp", "elsewhere/zoo.hlp", true},
    {"NotAnotherName", "/disc/zoo.hlp", "zoo.hlp.old", false},
    {"NotWithoutItsExtension", "/disc/zoo.hlp", "zoo", false},
    {"NotAnEmptyName", "/disc/zoo.hlp", "", false},
    {"NotAFolder", "/disc/zoo.hlp", "zoo.hlp\\", false},
    // A name's bytes beyond ASCII are in the file's code page: only ASCII
    // letters are matched without regard to case.
    {"NotOtherLettersInAnotherCase", "/disc/\xc4pfel.hlp", "\xe4pfel.hlp", false},
};

class NamesFile : public ::testing::TestWithParam<NameCase> {};

TEST_P(NamesFile, ComparesTheLastPartIgnoringAsciiCase) {
    EXPECT_EQ(namesFile(GetParam().shown, GetParam().written), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(Viewer, NamesFile, ::testing::ValuesIn(nameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SiblingFile, IsFoundBesideTheFileShownInAnyCaseAndNowhereElse) {
    discmenu::testing::ScratchFolder folder("help-sibling");
    std::filesystem::create_directory(folder.path() / "sub");
    std::filesystem::create_directory(folder.path() / "FOLDER.HLP");
    for (const char* name : {"shown.hlp", "OTHER.HLP", "exact.hlp", "EXACT.HLP", "sub/deep.hlp"})
        std::ofstream(folder.path() / name) << "x";
    auto shown = folder.path() / "shown.hlp";
    EXPECT_EQ(siblingFile(shown, "other.hlp"), folder.path() / "OTHER.HLP");
    EXPECT_EQ(siblingFile(shown, "exact.hlp"), folder.path() / "exact.hlp");  // the exact name before another case
    EXPECT_EQ(siblingFile(shown, "C:\\help\\other.hlp"), folder.path() / "OTHER.HLP");
    // A link never leads out of the shown file's folder, up or down.
    EXPECT_EQ(siblingFile(shown, "sub/deep.hlp"), std::nullopt);
    EXPECT_EQ(siblingFile(folder.path() / "sub" / "deep.hlp", "../shown.hlp"), std::nullopt);
    for (const char* none : {"missing.hlp", "folder.hlp", "..", ".", ""}) EXPECT_EQ(siblingFile(shown, none), std::nullopt) << none;
}

}  // namespace
}  // namespace help::viewer
