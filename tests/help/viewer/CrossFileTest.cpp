// Two help files beside each other, built byte by byte and read from
// disc, whose jumps, popups and macros lead into each other: both are
// shown in the one window, and Back goes back across them.
#include <gtest/gtest.h>

#include <fstream>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include "help/format/HelpReader.h"
#include "help/viewer/contents/ContentsPanel.h"
#include "help/viewer/window/PopupFrame.h"
#include "help/viewer/window/TopicChooser.h"
#include "help/viewer/window/TopicView.h"
#include "help/viewer/window/ViewerWindow.h"
#include "tests/help/builder/HelpFileBuilder.h"
#include "tests/help/viewer/ViewerFixture.h"
#include "tests/support/ScratchFolder.h"

namespace help::testing {
namespace {

using hlpbuild::LinkOutline;
using hlpbuild::Para;
using hlpbuild::Run;
using hlpbuild::TopicOutline;

Para text(const std::string& words) { return Para{{}, {Run{words}}}; }

// The whole paragraph is a single run carrying the link, so a topic's links are numbered as its
// paragraphs are.
Para link(const std::string& words, LinkOutline target) { return Para{{}, {Run{words, 0, target}}}; }

// The outline takes the context before the file, the other way round from this function's
// parameters. Both are strings, so swapping them would still compile.
LinkOutline into(const std::string& file, const std::string& context, LinkOutline::Kind kind = LinkOutline::Kind::Jump) {
    return LinkOutline{kind, context, file, "", ""};
}

// The call is the last field; context and file stay empty because the macro text names its own
// targets.
LinkOutline macro(const std::string& call) { return LinkOutline{LinkOutline::Kind::Macro, "", "", "", call}; }

// The stream is a temporary and closes at the end of the statement, so the file is complete before
// anything reads it back.
void writeFile(const std::filesystem::path& path, const hlpbuild::DocumentOutline& document) {
    auto built = hlpbuild::buildHelpFile(document, hlpbuild::Options{});
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(built.bytes.data()), std::streamsize(built.bytes.size()));
}

// first.hlp, and SECOND.HLP in upper case as on a disc, linked in lower case.
void writeFiles(const std::filesystem::path& folder) {
    hlpbuild::DocumentOutline first;
    first.title = "First file";
    first.fonts = {hlpbuild::FontChoice{}};
    first.contentsTopic = 0;
    // The tests click these links by position: 0 jump, 1 popup, 2 macro, 3 missing file, 4
    // keyword. Adding one in between changes what they click. First B has to stay topic 1 as well,
    // for the SetContents test.
    first.topics = {
        TopicOutline{"First contents", {"first"}, {}, {}, {}, {},
                     {link("to the second", into("second.hlp", "sec_two")),
                      link("a popup of the second", into("second.hlp", "sec_pop", LinkOutline::Kind::Popup)),
                      link("by a macro", macro("JumpId(`second.hlp', `sec_one')")),
                      link("nowhere", into("missing.hlp", "x")),
                      link("shared keyword", macro("KL(`shared')"))}},
        TopicOutline{"First B", {"first_b"}, {"shared"}, {}, {}, {}, {text("Back in the first file.")}},
    };
    writeFile(folder / "first.hlp", first);

    hlpbuild::DocumentOutline second;
    second.title = "Second file";
    second.fonts = {hlpbuild::FontChoice{}};
    second.contentsTopic = 0;
    // Second two carries the keyword that First B has too, so a search over both files finds one
    // topic in each. Its link leads to First B and not to the first file's contents, which lets
    // the tests tell a jump forward from a step back.
    second.topics = {
        TopicOutline{"Second contents", {"sec_one"}, {}, {}, {}, {}, {text("The second file's contents.")}},
        TopicOutline{"Second two", {"sec_two"}, {"shared"}, {}, {}, {}, {link("to the first", into("first.hlp", "first_b"))}},
        TopicOutline{"Second popup", {"sec_pop"}, {}, {}, {}, {}, {text("Popped up from the second file.")}},
    };
    writeFile(folder / "SECOND.HLP", second);
}

// The opener is how the window reads another file when a link leads there, so it is set before any
// link is clicked. It hands back no contents file; tests that need one build their own fixture.
std::unique_ptr<ViewerFixture> openFirst(const std::filesystem::path& folder) {
    auto fixture = std::make_unique<ViewerFixture>(readHelpFile(folder / "first.hlp"), folder / "first.hlp");
    fixture->window().setOpener([](const std::filesystem::path& path) {
        return viewer::OpenedHelp{readHelpFile(path), path, std::nullopt};
    });
    return fixture;
}

TEST(ViewerCrossFile, JumpsIntoTheOtherFileAndBackAcrossBoth) {
    discmenu::testing::ScratchFolder folder("help-cross");
    writeFiles(folder.path());
    auto fixture = openFirst(folder.path());
    auto& window = fixture->window();
    ASSERT_EQ(fixture->shownTitle(), "First contents");

    // Link 0 of the topic shown at the moment, so the same call further down follows a different
    // link once Second two is shown.
    fixture->clickLink(window.topicView(), 0);
    EXPECT_EQ(fixture->shownTitle(), "Second two");
    EXPECT_EQ(window.windowTitle(), "Second file");
    // The link says second.hlp, but the path carries the name as it stands on the disc.
    EXPECT_EQ(window.path().filename(), "SECOND.HLP");
    EXPECT_TRUE(window.button("btn_back")->isEnabled());

    fixture->clickLink(window.topicView(), 0);
    EXPECT_EQ(fixture->shownTitle(), "First B");
    EXPECT_EQ(window.windowTitle(), "First file");

    // The jumps went from First contents to Second two to First B, so Back meets them in reverse
    // and crosses the file border twice.
    const char* backwards[] = {"Second two", "First contents"};
    for (const char* title : backwards) {
        fixture->clickButton("btn_back");
        EXPECT_EQ(fixture->shownTitle(), title);
    }
    EXPECT_EQ(window.windowTitle(), "First file");
    // Two steps back use up the history, so going back has not added entries of its own.
    EXPECT_FALSE(window.button("btn_back")->isEnabled());

    // Taken once the history is empty, so the single Back that follows must return to the topic it
    // started from.
    fixture->clickLink(window.topicView(), 2);
    EXPECT_EQ(fixture->shownTitle(), "Second contents") << "JumpId into the other file";
    fixture->clickButton("btn_back");
    EXPECT_EQ(fixture->shownTitle(), "First contents");
}

TEST(ViewerCrossFile, SetContentsHoldsForTheFileItWasRunIn) {
    discmenu::testing::ScratchFolder folder("help-cross");
    writeFiles(folder.path());
    auto fixture = openFirst(folder.path());
    // First B is topic 1, which in the second file is "Second two".
    fixture->window().macros().run("SetContents(`', `first_b'); JumpId(`second.hlp', `sec_two'); JumpContents()");
    // A setting kept as a bare topic number would carry over and show Second two here; the second
    // file must use its own contents topic instead.
    EXPECT_EQ(fixture->shownTitle(), "Second contents");
}

TEST(ViewerCrossFile, APopupOfTheOtherFileLeavesThisOneShown) {
    discmenu::testing::ScratchFolder folder("help-cross");
    writeFiles(folder.path());
    auto fixture = openFirst(folder.path());
    fixture->clickLink(fixture->window().topicView(), 1);
    auto* popup = fixture->window().popup();
    // Stops before the pointer is used, should no popup have opened.
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->view().document()->toPlainText().contains("Popped up from the second file."));
    // Title and window title both stay, so the popup's text was read from the other file without
    // making that file the current one.
    EXPECT_EQ(fixture->shownTitle(), "First contents");
    EXPECT_EQ(fixture->window().windowTitle(), "First file");
}

TEST(ViewerCrossFile, AFileThatIsNotThereIsNamedAndNothingChanges) {
    discmenu::testing::ScratchFolder folder("help-cross");
    writeFiles(folder.path());
    auto fixture = openFirst(folder.path());
    fixture->clickLink(fixture->window().topicView(), 3);
    EXPECT_EQ(fixture->shownTitle(), "First contents");
    EXPECT_TRUE(fixture->window().noticeBar().isVisible());
    EXPECT_TRUE(fixture->window().noticeBar().text().contains("missing.hlp"));
    // The notice also names the folder, so a reader can see where the file was looked for.
    EXPECT_TRUE(fixture->window().noticeBar().text().contains(QString::fromStdString(folder.path().string())));
    // A jump that failed must leave nothing in the history.
    EXPECT_FALSE(fixture->window().button("btn_back")->isEnabled());

    // A file there that cannot be read is named with the reason.
    std::ofstream(folder.path() / "missing.hlp") << "not a help file";
    fixture->clickLink(fixture->window().topicView(), 3);
    EXPECT_EQ(fixture->shownTitle(), "First contents");
    EXPECT_TRUE(fixture->window().noticeBar().text().contains("missing.hlp")) << fixture->window().noticeBar().text().toStdString();
}

// The first file's .cnt includes the second's: its entry opens the second file.
TEST(ViewerCrossFile, AContentsEntryOfAnIncludedFileOpensThatFile) {
    discmenu::testing::ScratchFolder folder("help-cross");
    writeFiles(folder.path());
    // The :Base line ties the entry to the second file, as sec_two is not a context of the first.
    // The file is in lower case and its include in upper, so case is ignored here too.
    std::ofstream(folder.path() / "second.cnt") << ":Base SECOND.HLP\n1 Second two=sec_two\n";
    auto contents = viewer::parseContentsFile("1 First contents=first\n:Include SECOND.CNT\n");
    std::vector<std::string> problems;
    // Runs before the fixture is built, which is then given a list that already holds the included
    // entry.
    viewer::expandIncludes(contents, folder.path() / "first.cnt", folder.path() / "first.hlp", problems);
    EXPECT_TRUE(problems.empty());
    ViewerFixture fixture(readHelpFile(folder.path() / "first.hlp"), folder.path() / "first.hlp", contents);
    fixture.window().setOpener([](const std::filesystem::path& path) {
        return viewer::OpenedHelp{readHelpFile(path), path, std::nullopt};
    });
    auto& tree = fixture.window().contentsPanel();
    // Without MatchRecursive findItems looks at the top level alone; the exact match and the count
    // below make sure that a single entry is meant.
    auto found = tree.findItems("Second two", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    // The context is not in the file that is open, yet the entry must stay usable because it names
    // another one.
    EXPECT_FALSE(found.front()->isDisabled());
    tree.setFocus();
    tree.setCurrentItem(found.front());
    QTest::keyClick(&tree, Qt::Key_Return);
    EXPECT_EQ(fixture.shownTitle(), "Second two");
    EXPECT_EQ(fixture.window().windowTitle(), "Second file");
    fixture.clickButton("btn_back");
    EXPECT_EQ(fixture.window().windowTitle(), "First file");
}

// KLink finds the keyword in the files the contents file links too.
TEST(ViewerCrossFile, AKeywordLinkOffersTheTopicsOfLinkedFiles) {
    discmenu::testing::ScratchFolder folder("help-cross");
    writeFiles(folder.path());
    // Links one file that exists, spelt in lower case, and one that does not, so a single search
    // meets both.
    auto contents = viewer::parseContentsFile(":Link second.hlp\n:Link absent.hlp\n1 First contents=first\n");
    ViewerFixture fixture(readHelpFile(folder.path() / "first.hlp"), folder.path() / "first.hlp", contents);
    fixture.window().setOpener([](const std::filesystem::path& path) {
        return viewer::OpenedHelp{readHelpFile(path), path, std::nullopt};
    });
    // Link 4 runs the KL macro with the keyword that both files share.
    fixture.clickLink(fixture.window().topicView(), 4);
    auto* chooser = fixture.window().chooser();
    ASSERT_NE(chooser, nullptr);
    QStringList offered;
    for (int row = 0; row < chooser->list().count(); ++row) offered << chooser->list().item(row)->text();
    // A topic of the open file is listed by its title; one from a linked file has the file's name
    // added, spelt as in the :Link line. The absent file adds no row.
    EXPECT_EQ(offered, (QStringList{"First B", "Second two (second.hlp)"}));
    EXPECT_FALSE(fixture.window().noticeBar().isVisible()) << "a linked file that is not there is no notice";
    // Row 1 is the topic of the second file, so choosing it has to switch files and not just
    // topics.
    chooser->list().setCurrentRow(1);
    QTest::keyClick(&chooser->list(), Qt::Key_Return);
    EXPECT_EQ(fixture.shownTitle(), "Second two");
    EXPECT_EQ(fixture.window().windowTitle(), "Second file");
}

}  // namespace
}  // namespace help::testing
