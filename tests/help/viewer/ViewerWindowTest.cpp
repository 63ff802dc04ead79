// The viewer window driven as a user drives it, with real widgets and real
// clicks and keys on Qt's offscreen platform: following links, Back, the
// History, the browse buttons, the Index, Search, popups, the macros it
// refuses, the fixed region, the keyboard, screen readers' names, zoom.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <fstream>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>

#include "help/viewer/search/IndexPanel.h"
#include "help/viewer/search/SearchPanel.h"
#include "help/viewer/window/PopupFrame.h"
#include "help/viewer/window/TopicChooser.h"
#include "help/viewer/window/TopicView.h"
#include "tests/help/viewer/SampleHelp.h"
#include "tests/help/viewer/ViewerFixture.h"

namespace help::testing {
namespace {

using viewer::ViewerWindow;

// One row is one test. `act` is a plain function pointer, so only lambdas that capture nothing
// fit, and all they work on has to come from the fixture they are given.
struct NavigationCase {
    const char* name;
    void (*act)(ViewerFixture&);
    const char* shown;  // the title of the topic shown afterwards
};

// Makes the item with exactly this title current and presses Return on the list, as a user
// choosing it would. Works for the chooser's list and for the search results alike.
void chooseInList(QListWidget& list, const QString& title) {
    auto found = list.findItems(title, Qt::MatchExactly);
    // An ASSERT leaves only this helper, not its caller. When the title is missing, the row goes
    // on and its final title check fails as well.
    ASSERT_FALSE(found.isEmpty()) << title.toStdString();
    list.setCurrentItem(found.front());
    QTest::keyClick(&list, Qt::Key_Return);
}

// The rows rely on the sample file's layout: browsing runs Contents, Cats, Dogs. Of the links on
// Contents, number 0 jumps to Cats and number 3 runs a KLink macro; the tests below use number 1
// for a popup and number 2 for ExecFile.
const NavigationCase navigationCases[] = {
    {"ClickOnAJump", [](ViewerFixture& f) { f.clickLink(f.window().topicView(), 0); }, "Cats"},
    {"TabThenEnterOnAJump",
     [](ViewerFixture& f) {
         auto& view = f.window().topicView();
         view.setFocus();
         // Tab has to land on the first link, the one clickLink(view, 0) clicks, for Return to
         // lead to Cats.
         f.key(view, Qt::Key_Tab);
         f.key(view, Qt::Key_Return);
     },
     "Cats"},
    {"BackButtonAfterAJump",
     [](ViewerFixture& f) {
         f.clickLink(f.window().topicView(), 0);
         f.clickButton("btn_back");
     },
     "Contents"},
    {"AltLeftAfterAJump",
     [](ViewerFixture& f) {
         f.clickLink(f.window().topicView(), 0);
         f.key(f.window().topicView(), Qt::Key_Left, Qt::AltModifier);
     },
     "Contents"},
    {"BackspaceInTheTopic",
     [](ViewerFixture& f) {
         f.clickLink(f.window().topicView(), 0);
         f.window().topicView().setFocus();
         f.key(f.window().topicView(), Qt::Key_Backspace);
     },
     "Contents"},
    {"BackTwiceGoesBackTwice",
     [](ViewerFixture& f) {
         f.clickButton("btn_next");
         f.clickButton("btn_next");
         // From Dogs the two steps go to Cats and then to Contents. If Back recorded its own move
         // as a new visit, the second press would return to Dogs.
         f.clickButton("btn_back");
         f.clickButton("btn_back");
     },
     "Contents"},
    {"BrowseNextTwice",
     [](ViewerFixture& f) {
         f.clickButton("btn_next");
         f.clickButton("btn_next");
     },
     "Dogs"},
    {"BrowseNextThenPrevious",
     [](ViewerFixture& f) {
         f.clickButton("btn_next");
         f.clickButton("btn_next");
         f.clickButton("btn_previous");
     },
     "Cats"},
    {"HistoryListsTopicsToJumpTo",
     [](ViewerFixture& f) {
         f.clickButton("btn_next");
         f.clickButton("btn_next");
         f.clickButton("btn_history");
         // The chooser is null while none is open. The ASSERT ends only this lambda, so the title
         // check in the test body still runs after it.
         ASSERT_NE(f.window().chooser(), nullptr);
         chooseInList(f.window().chooser()->list(), "Cats");
     },
     "Cats"},
    {"IndexKeywordOfOneTopic",
     [](ViewerFixture& f) {
         f.clickButton("btn_index");
         // "whi" is enough to find "whiskers". That keyword belongs to one topic, so Return shows
         // the topic at once without a chooser.
         f.typeInto(f.window().indexPanel().filter(), "whi");
         f.key(f.window().indexPanel().filter(), Qt::Key_Return);
     },
     "Cats"},
    // The Index lists its keywords when first used: a word typed before
    // its tab was ever shown finds its keyword all the same.
    {"IndexKeywordTypedBeforeTheTabWasShown",
     [](ViewerFixture& f) {
         f.typeInto(f.window().indexPanel().filter(), "whi");
         f.key(f.window().indexPanel().filter(), Qt::Key_Return);
     },
     "Cats"},
    {"IndexKeywordOfSeveralTopicsOffersAChoice",
     [](ViewerFixture& f) {
         f.clickButton("btn_index");
         f.typeInto(f.window().indexPanel().filter(), "ANI");
         f.key(f.window().indexPanel().filter(), Qt::Key_Return);
         ASSERT_NE(f.window().chooser(), nullptr);
         // A wrong count is reported but does not stop the row, which still tries to choose Dogs.
         EXPECT_EQ(f.window().chooser()->list().count(), 2);
         chooseInList(f.window().chooser()->list(), "Dogs");
     },
     "Dogs"},
    {"SearchResultChosen",
     [](ViewerFixture& f) {
         f.clickButton("btn_search");
         // The results fill in while the word is typed, so the list can be used without pressing
         // Return in the query field.
         f.typeInto(f.window().searchPanel().query(), "barked");
         chooseInList(f.window().searchPanel().results(), "Dogs");
     },
     "Dogs"},
    {"KLinkMacroOffersAChoice",
     [](ViewerFixture& f) {
         f.clickLink(f.window().topicView(), 3);
         ASSERT_NE(f.window().chooser(), nullptr);
         chooseInList(f.window().chooser()->list(), "Cats");
     },
     "Cats"},
};

class Navigation : public ::testing::TestWithParam<NavigationCase> {};

// Each row gets a window of its own, so no history or typed text carries over from another row.
// The first check pins the starting topic, on which the link numbers and browse steps of the rows
// depend.
TEST_P(Navigation, ShowsTheTopic) {
    ViewerFixture fixture;
    ASSERT_EQ(fixture.shownTitle(), "Contents");
    GetParam().act(fixture);
    EXPECT_EQ(fixture.shownTitle().toStdString(), GetParam().shown);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores, or GoogleTest rejects it.
INSTANTIATE_TEST_SUITE_P(Viewer, Navigation, ::testing::ValuesIn(navigationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// typeInto adds to what the field already holds, so the query grows from "ca" to "cat ", "cat m"
// and "cat mx", and the results are checked after each step.
TEST(ViewerSearch, ResultsComeAsTheQueryIsTyped) {
    ViewerFixture fixture;
    auto& panel = fixture.window().searchPanel();
    fixture.typeInto(panel.query(), "ca");
    ASSERT_EQ(panel.results().count(), 2);
    EXPECT_EQ(panel.results().item(0)->text(), "Contents");
    EXPECT_EQ(panel.results().item(1)->text(), "Cats");
    fixture.typeInto(panel.query(), "t ");
    EXPECT_EQ(panel.results().count(), 2) << "\"cat \" still leads to both";
    fixture.typeInto(panel.query(), "m");
    ASSERT_EQ(panel.results().count(), 1) << "\"cat m\": the cat on the mat";
    EXPECT_EQ(panel.results().item(0)->text(), "Cats");
    fixture.typeInto(panel.query(), "x");
    EXPECT_EQ(panel.results().count(), 0) << "no word starts with \"mx\"";
    // Without this the next text would be added to "cat mx" and nothing would be found.
    panel.query().clear();
    fixture.typeInto(panel.query(), "the d");
    ASSERT_EQ(panel.results().count(), 1) << "both words, each a prefix";
    EXPECT_EQ(panel.results().item(0)->text(), "Dogs");
}

// The filter ignores case: a capital "W" finds "whiskers". Comparing the whole list also shows
// that no other keyword is left in it.
TEST(ViewerIndex, TheFilterLeavesTheKeywordsThatStartWithIt) {
    ViewerFixture fixture;
    fixture.typeInto(fixture.window().indexPanel().filter(), "W");
    auto& list = *fixture.window().indexPanel().list().model();
    QStringList shown;
    for (int row = 0; row < list.rowCount(); ++row) shown << list.index(row, 0).data().toString();
    EXPECT_EQ(shown, QStringList{"whiskers"});
}

TEST(ViewerPopup, OpensOnItsLinkAndEscapeClosesIt) {
    ViewerFixture fixture;
    fixture.clickLink(fixture.window().topicView(), 1);
    // A QPointer turns null when its widget is destroyed, so the checks after closing are valid
    // whether the window hides the popup or deletes it. A plain pointer could dangle there.
    QPointer<viewer::PopupFrame> popup = fixture.window().popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->view().toPlainText().contains("its own reword"));
    EXPECT_EQ(fixture.shownTitle(), "Contents") << "a popup leaves the topic where it is";
    QTest::keyClick(&popup->view(), Qt::Key_Escape);
    // The null test must come first, since isVisible may only be called on a popup that still
    // exists.
    EXPECT_TRUE(popup.isNull() || !popup->isVisible());
}

TEST(ViewerPopup, AClickInItClosesIt) {
    ViewerFixture fixture;
    fixture.clickLink(fixture.window().topicView(), 1);
    QPointer<viewer::PopupFrame> popup = fixture.window().popup();
    ASSERT_NE(popup, nullptr);
    // A scroll area receives its mouse events on its viewport, so the click is sent there and not
    // to the view itself.
    QTest::mouseClick(popup->view().viewport(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(popup.isNull() || !popup->isVisible());
}

// Every process whose parent is this one.
std::vector<pid_t> children() {
    // Looks for /proc/<entry>/stat under each entry of /proc and keeps the entries whose parent
    // field is this process. Entries without such a file, or processes that end during the scan,
    // fail to read and are skipped.
    std::vector<pid_t> found;
    std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
    while (auto* entry = readdir(proc.get())) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // The second field is the program's name in parentheses, which may itself hold blanks and
        // parentheses, so parsing starts after the last one. From "12 (a) b) S 7" this leaves " S
        // 7": state S, parent 7.
        auto close = line.rfind(')');
        // The entry "." leads to /proc/stat, the system's counters, which has no parenthesis in
        // its first line and is dropped here.
        if (close == std::string::npos) continue;
        char state = 0;
        pid_t parent = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == getpid())
            found.push_back(std::atoi(entry->d_name));
    }
    return found;
}

TEST(ViewerMacros, ExecFileIsRefusedAndTheBarSaysSo) {
    ViewerFixture fixture;
    // Taken once the window is up, so that a process started along with it is not mistaken for one
    // started by the macro.
    auto before = children();
    fixture.clickLink(fixture.window().topicView(), 2);
    auto& bar = fixture.window().noticeBar();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_TRUE(bar.text().contains("ExecFile(`notepad.exe', `jokes.txt')")) << bar.text().toStdString();
    EXPECT_TRUE(bar.text().contains("never starts programs")) << bar.text().toStdString();
    EXPECT_EQ(children(), before) << "no program was started";
    EXPECT_EQ(fixture.shownTitle(), "Contents");
}

TEST(ViewerMacros, StartMacrosMakeButtonsAndRoutinesStayRefused) {
    auto file = sampleHelpFile();
    // The first string holds two macros parted by a semicolon. Help quotes open with ` and close
    // with ', so the JI call can carry quoted arguments inside the quoted argument of CB.
    file.startMacros = {"RR(`user.exe', `MessageBeep', `u'); CB(`btn_cats', `&Cats', `JI(`', `cats')')",
                        "MessageBeep(0)"};
    ViewerFixture fixture(std::move(file));
    // Registering the routine with RR does not make it callable: the later call still ends up in
    // the notice bar.
    EXPECT_TRUE(fixture.window().noticeBar().text().contains("MessageBeep(0)"));
    auto* made = fixture.window().button("btn_cats");
    ASSERT_NE(made, nullptr);
    // The & in the label marks the access key and is not part of the name a screen reader hears.
    EXPECT_EQ(made->accessibleName(), "Cats");
    QTest::mouseClick(made, Qt::LeftButton);
    EXPECT_EQ(fixture.shownTitle(), "Cats");
}

TEST(ViewerMacros, SetContentsChoosesTheTopicJumpContentsShows) {
    ViewerFixture fixture;
    auto& macros = fixture.window().macros();
    // The jump to Cats comes in between so that the title read afterwards can only be the work of
    // JumpContents.
    macros.run("SetContents(`', `dogs'); JI(`', `cats'); JumpContents()");
    EXPECT_EQ(fixture.shownTitle(), "Dogs");
    // A topic the file does not hold, or a topic of another file, changes nothing.
    macros.run("SetContents(`', `horses'); SetContents(`other.hlp', `cats'); JI(`', `cats'); JC()");
    // JI has just shown Cats, so Dogs here means that JC still uses the topic set by the first
    // run. Both later SetContents calls left it alone.
    EXPECT_EQ(fixture.shownTitle(), "Dogs");
}

// Cats jumps to Dogs on entry and Dogs jumps back to Cats. The main check is that the click
// returns at all; which of the two topics the loop stops on is left open.
TEST(ViewerMacros, EntryMacrosThatJumpInALoopStop) {
    auto file = sampleHelpFile();
    file.topics[catsTopic].entryMacros = {"JI(`', `dogs')"};
    file.topics[dogsTopic].entryMacros = {"JI(`', `cats')"};
    ViewerFixture fixture(std::move(file));
    fixture.clickLink(fixture.window().topicView(), 0);
    auto shown = fixture.shownTitle();
    EXPECT_TRUE(shown == "Cats" || shown == "Dogs") << shown.toStdString();
}

TEST(ViewerLayout, TheFixedRegionStaysWhenTheTopicScrolls) {
    ViewerFixture fixture;
    fixture.clickButton("btn_next");
    fixture.clickButton("btn_next");
    auto& fixed = fixture.window().nonScrollingView();
    auto& topic = fixture.window().topicView();
    ASSERT_TRUE(fixed.isVisible());
    EXPECT_EQ(fixed.toPlainText(), "Dogs heading");
    QRect before = fixed.geometry();
    EXPECT_GT(before.height(), 0);
    // QRect::bottom() is top + height - 1. A region from 0 with height 30 has its bottom at 29,
    // and a topic starting at 30 lies directly below it without overlap.
    EXPECT_LE(before.bottom(), topic.geometry().top());
    QTest::keyClick(&topic, Qt::Key_End, Qt::ControlModifier);
    // Setting the bar as well brings the view to its end however it handled the key.
    topic.verticalScrollBar()->setValue(topic.verticalScrollBar()->maximum());
    EXPECT_GT(topic.verticalScrollBar()->value(), 0) << "the body is long enough to scroll";
    EXPECT_EQ(fixed.geometry(), before);
    EXPECT_TRUE(fixed.isVisible());
    EXPECT_EQ(fixed.verticalScrollBar()->value(), 0);
}

TEST(ViewerLayout, ATopicWithoutAFixedRegionHidesIt) {
    ViewerFixture fixture;
    fixture.clickButton("btn_next");
    EXPECT_FALSE(fixture.window().nonScrollingView().isVisible());
}

// Qt keeps the interface and owns it, so it is not deleted here. An object without one gives a
// text that no expected name equals, which makes the check fail with a readable message.
QString accessibleName(QObject* object) {
    auto* interface = QAccessible::queryAccessibleInterface(object);
    return interface ? interface->text(QAccessible::Name) : QString("(no interface)");
}

TEST(ViewerAccessibility, ControlsAreNamed) {
    ViewerFixture fixture;
    auto& window = fixture.window();
    const std::pair<const char*, const char*> buttons[] = {
        {"btn_contents", "Contents"}, {"btn_index", "Index"}, {"btn_search", "Search"}, {"btn_back", "Back"},
        {"btn_history", "History"}, {"btn_previous", "Previous topic"}, {"btn_next", "Next topic"}};
    for (auto [id, name] : buttons) EXPECT_EQ(accessibleName(window.button(id)).toStdString(), name) << id;
    EXPECT_EQ(accessibleName(&window.topicView()), "Contents") << "the topic view is named by the topic's title";
    fixture.clickButton("btn_next");
    EXPECT_EQ(accessibleName(&window.topicView()), "Cats");

    auto* tabBar = window.tabs().tabBar();
    auto* bar = QAccessible::queryAccessibleInterface(tabBar);
    ASSERT_NE(bar, nullptr);
    QStringList tabs;
    // A tab bar's accessible children include its scroll buttons besides the tabs, so only those
    // with the PageTab role are collected.
    for (int i = 0; i < bar->childCount(); ++i)
        if (bar->child(i)->role() == QAccessible::PageTab) tabs << bar->child(i)->text(QAccessible::Name);
    EXPECT_EQ(tabs, (QStringList{"Contents", "Index", "Search"}));
    EXPECT_EQ(accessibleName(&window.searchPanel().query()), "Words to find");
    EXPECT_EQ(accessibleName(&window.indexPanel().filter()), "Keyword");
}

// Reads the size from the first piece of text in the document, which must therefore begin with
// text. A format with no size of its own would give 0.
double firstPointSize(viewer::TopicView& view) {
    auto block = view.document()->begin();
    return block.begin().fragment().charFormat().fontPointSize();
}

TEST(ViewerZoom, CtrlPlusAndMinusChangeTheFontSizeAndCtrlZeroRestoresIt) {
    ViewerFixture fixture;
    auto& view = fixture.window().topicView();
    double normal = firstPointSize(view);
    ASSERT_EQ(normal, 10.0);
    fixture.key(view, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_GT(firstPointSize(view), normal);
    // Going back to normal before the next step lets Ctrl+Minus be measured from 10 points.
    // Straight after Ctrl+Plus it might only undo the enlargement.
    fixture.key(view, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(firstPointSize(view), normal);
    fixture.key(view, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_LT(firstPointSize(view), normal);
}

}  // namespace
}  // namespace help::testing
