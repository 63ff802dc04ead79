// The keyboard on real windows (offscreen) with real key events: the order
// in which Tab, Shift+Tab and the arrows visit the entries, wrapping round;
// Enter and Space doing what a click does, down to the journal of sounds,
// starts and windows; Escape; the focus frame, and the look without it.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

#include "tests/fakes/FakeWindowHost.h"
#include "app/FormRegistry.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/QtWindowHost.h"
#include "windows/Form1.h"
#include "windows/Form2.h"
#include "windows/Form3.h"
#include "windows/Form4.h"

namespace discmenu {
namespace {

// The window tests share one pattern: openActive shows a FormWindow that reports to a
// RecordingEvents, QTest sends it keys or mouse events, and the result is read from the focused
// entry, the recorded procedures, the drawn pixels or the accessibility interfaces. Keys go to the
// window itself, because the entries are not widgets with a focus of their own. The recorder
// stands in for the registry, so there a click is only noted and a close is granted or refused by
// a flag. The last suite puts a real FormRegistry and QtWindowHost behind the windows and compares
// journals instead.
class RecordingEvents final : public WindowEvents {
public:
    void clicked(FormId, Procedure click) override { clicks.push_back(click); }
    // Refused requests are counted too, so a test can tell a refusal from a request that was never
    // made.
    bool closeRequested(FormId) override {
        ++closeRequests;
        return allowClose;
    }

    // In order of arrival with duplicates kept, so a press reported twice shows up as two
    // elements.
    std::vector<Procedure> clicks;
    int closeRequests = 0;
    bool allowClose = true;
};

// Callers declare the events and the cues before the window they receive, so the window is
// destroyed first and its references stay valid to the end.
std::unique_ptr<FormWindow> openActive(const WindowDescription& description, WindowEvents& events,
                                       FocusCues* cues = nullptr) {
    auto window = std::make_unique<FormWindow>(description, events, cues);
    window->show();
    window->activateWindow();
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns the window. After a failure here the test still runs on.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return window;
}

// A negative focusedEntry means that no entry has the focus, so it is tested before being used as
// an index.
std::string focusedName(const FormWindow& window) {
    if (window.focusedEntry() < 0) return "(none)";
    return std::string(window.entryControl(window.focusedEntry()).name);
}

struct OrderCase {
    const WindowDescription* window;
    // Its length also sets how many keys are pressed: exactly one full round.
    std::vector<std::string> order;  // the entries as the eye reads them
};

class FocusOrder : public ::testing::TestWithParam<OrderCase> {
protected:
    RecordingEvents events;
};

// Every entry once, the first again after the last, and the same backwards.
TEST_P(FocusOrder, TabAndArrowsVisitEveryEntryInReadingOrderAndWrap) {
    const OrderCase& c = GetParam();
    auto window = openActive(*c.window, events);
    ASSERT_TRUE(window->hasFocus());
    ASSERT_EQ(window->entries().size(), c.order.size());
    // Each round of n presses ends on the entry where it began. The backward round therefore
    // starts at the first entry, and so does the next pair of keys, with no reset in between.
    for (const auto& [forward, backward] :
         {std::pair{Qt::Key_Tab, Qt::Key_Backtab}, std::pair{Qt::Key_Down, Qt::Key_Up},
          std::pair{Qt::Key_Right, Qt::Key_Left}}) {
        // The starting entry is recorded before any key, so n presses give n + 1 names, the last
        // of them showing the wrap.
        std::vector<std::string> visited{focusedName(*window)};
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            QTest::keyClick(window.get(), forward);
            visited.push_back(focusedName(*window));
        }
        std::vector<std::string> expected = c.order;
        expected.push_back(c.order.front());
        EXPECT_EQ(visited, expected) << "forward with key " << forward;

        visited = {focusedName(*window)};
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            QTest::keyClick(window.get(), backward);
            visited.push_back(focusedName(*window));
        }
        // The first entry, then the whole order reversed, which ends on the first entry again. For
        // Form1: Image3, Image1, Image6, Image5, Image4, Image2, Image3.
        expected = {c.order.front()};
        expected.insert(expected.end(), c.order.rbegin(), c.order.rend());
        EXPECT_EQ(visited, expected) << "backward with key " << backward;
    }
    EXPECT_TRUE(events.clicks.empty()) << "moving the focus runs nothing";

    // Shown again, the window starts over at its first entry.
    QTest::keyClick(window.get(), Qt::Key_Tab);
    // The Tab just sent moved the focus to the second entry; without it the check below would pass
    // even if showing the window reset nothing.
    window->hide();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(focusedName(*window), c.order.front());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FocusOrder,
    ::testing::Values(
        OrderCase{&form1::description, {"Image3", "Image2", "Image4", "Image5", "Image6", "Image1"}},
        OrderCase{&form2::description,
                  {"Image1", "Image2", "Image3", "Image4", "Image6", "Image7", "Image8", "Image9"}},
        OrderCase{&form3::description,
                  {"Image1", "Image2", "Image3", "Image4", "Image5", "Image6", "Image7", "Image8",
                   "Image9", "Image10", "Image11"}},
        // Rows across the whole window: a collection name, then what stands
        // beside it in the Star Trek and movie blocks.
        OrderCase{&form4::description,
                  {"Image1",  "Image2",  "Image32", "Image31", "Image30", "Image29", "Image28",
                   "Image27", "Image26", "Image25", "Image3",  "Image19", "Image20", "Image21",
                   "Image22", "Image23", "Image24", "Image4",  "Image5",  "Image18", "Image17",
                   "Image16", "Image15", "Image14", "Image13", "Image6",  "Image8",  "Image12",
                   "Image7",  "Image9",  "Image11", "Image10"}}));

TEST(Keyboard, TheTextBoxesAreLeftToTheMouseAndTabLeadsBackToTheEntries) {
    RecordingEvents events;
    auto window = openActive(form1::description, events);
    // Found by object name; the text boxes are real child widgets, unlike the entries.
    auto* text2 = window->findChild<QLineEdit*>(QStringLiteral("Text2"));
    ASSERT_NE(text2, nullptr);
    QTest::mouseClick(text2, Qt::LeftButton, {}, {5, 5});
    ASSERT_TRUE(text2->hasFocus()) << "a click still reaches a label's text";
    // Sent to the text box, since that is where the focus is now. The window takes the focus back
    // with its first entry still current, as no key has moved it.
    QTest::keyClick(text2, Qt::Key_Tab);
    EXPECT_TRUE(window->hasFocus());
    EXPECT_EQ(focusedName(*window), "Image3");
}

struct PressCase {
    const WindowDescription* window;
    // Counted from zero: 5 is the last of Form1's six entries, 10 the last of Form3's eleven and
    // 31 the last of Form4's thirty-two.
    int tabs;  // from the first entry
    Qt::Key key;
};

class Presses : public ::testing::TestWithParam<PressCase> {};

TEST_P(Presses, EnterAndSpaceReportTheFocusedEntrysClickOnceAndARepeatNotAgain) {
    const PressCase& c = GetParam();
    RecordingEvents events;
    auto window = openActive(*c.window, events);
    for (int i = 0; i < c.tabs; ++i) QTest::keyClick(window.get(), Qt::Key_Tab);
    // Read from the control before the key is pressed, so the expectation does not depend on what
    // the press does to the focus.
    const Procedure focused = window->entryControl(window->focusedEntry()).click;
    QTest::keyClick(window.get(), c.key);
    // A second press without a release, which leaves the key held down as it would be when the
    // keyboard starts to repeat.
    QTest::sendKeyEvent(QTest::KeyAction::Press, window.get(), c.key, QString(), Qt::NoModifier);
    // Built by hand because QTest's key functions have no argument for the auto-repeat flag.
    // sendEvent delivers it at once, so the clicks can be compared on the next line.
    QKeyEvent repeat(QEvent::KeyPress, c.key, Qt::NoModifier, QString(), /*autorep=*/true);
    QApplication::sendEvent(window.get(), &repeat);
    EXPECT_EQ(events.clicks, (std::vector<Procedure>{focused, focused}))
        << "one for each press, none for the repeat";
}

INSTANTIATE_TEST_SUITE_P(Keys, Presses,
                         ::testing::Values(PressCase{&form1::description, 0, Qt::Key_Return},
                                           PressCase{&form1::description, 5, Qt::Key_Space},
                                           PressCase{&form2::description, 4, Qt::Key_Enter},
                                           PressCase{&form3::description, 10, Qt::Key_Space},
                                           PressCase{&form4::description, 31, Qt::Key_Return}));

struct EscapeCase {
    const WindowDescription* window;
    // False for the main form alone, where Escape must not even ask to close.
    bool closes;
};

class Escape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(Escape, ClosesACategoryWindowAsItsCloseButtonDoes) {
    RecordingEvents events;
    auto window = openActive(*GetParam().window, events);
    // The refusal comes first, since an accepted close would leave no visible window to try again.
    // A category window thus makes two requests, one refused and one granted, while Form1 makes
    // none.
    events.allowClose = false;
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible()) << "a refused close keeps the window";
    events.allowClose = true;
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(window->isVisible(), !GetParam().closes);
    EXPECT_EQ(events.closeRequests, GetParam().closes ? 2 : 0);
    EXPECT_TRUE(events.clicks.empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, Escape,
                         ::testing::Values(EscapeCase{&form1::description, false},
                                           EscapeCase{&form2::description, true},
                                           EscapeCase{&form3::description, true},
                                           EscapeCase{&form4::description, true}));

// RGB32 has no transparency, so every pixel reads as opaque and can be compared directly with qRgb
// values and with other grabs.
QImage look(FormWindow& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class FocusFrame : public ::testing::TestWithParam<const WindowDescription*> {};

// Before any key, and again after a mouse press, the window looks exactly as
// one that never had the focus; after a key, only the focused entry's
// rectangle changes, and it gains both black and white pixels, so the frame
// shows on any ground.
TEST_P(FocusFrame, ShowsOnlyAfterAKeyInBlackAndWhiteInsideTheEntry) {
    RecordingEvents events;
    FocusCues cues;
    auto window = openActive(*GetParam(), events, &cues);
    // Taken while the window has the focus but before any key, so it is the reference for both the
    // unfocused look and the look after the mouse.
    const QImage untouched = look(*window);
    window->clearFocus();
    EXPECT_EQ(look(*window), untouched) << "the focus alone draws nothing";
    window->setFocus();

    // Forward and back: a key has been used, yet the focus is on entry 0 again, the one whose
    // rectangle is checked below.
    QTest::keyClick(window.get(), Qt::Key_Tab);
    QTest::keyClick(window.get(), Qt::Key_Backtab);
    ASSERT_EQ(window->focusedEntry(), 0);
    ASSERT_TRUE(window->focusFrameShown());
    const QImage framed = look(*window);
    const QRect entry = window->entryRect(0);
    bool black = false, white = false;
    for (int y = 0; y < framed.height(); ++y) {
        for (int x = 0; x < framed.width(); ++x) {
            const QRgb now = framed.pixel(x, y);
            // Pixels that did not change are skipped, so black or white already in the picture
            // cannot count as part of the frame.
            if (now == untouched.pixel(x, y)) continue;
            // ASSERT stops at the first stray pixel; a frame in the wrong place would otherwise
            // report every one of its pixels.
            ASSERT_TRUE(entry.contains(x, y)) << x << "," << y << " outside the entry";
            black |= now == qRgb(0, 0, 0);
            white |= now == qRgb(255, 255, 255);
        }
    }
    EXPECT_TRUE(black && white);

    // A press of the right button is enough to take the frame away. The full comparison that
    // follows also catches leftovers of the frame.
    QTest::mousePress(window.get(), Qt::RightButton, {}, {1, 1});
    QTest::mouseRelease(window.get(), Qt::RightButton, {}, {1, 1});
    EXPECT_EQ(look(*window), untouched) << "a mouse user sees the old look again";
}

INSTANTIATE_TEST_SUITE_P(Windows, FocusFrame,
                         ::testing::Values(&form1::description, &form2::description,
                                           &form3::description, &form4::description));

// The window is never shown here: names and descriptions can be read as soon as it is constructed.
TEST(Keyboard, EntriesAreNamedByTooltipOrPictureAndDescribedByTheLabelBeside) {
    RecordingEvents events;
    FormWindow window(form1::description, events);
    std::vector<std::pair<QString, QString>> read;
    for (int entry = 0; entry < int(window.entries().size()); ++entry)
        read.emplace_back(window.entryName(entry), window.entryDescription(entry));
    // In key order, so the first row is Image3 and the last Image1. The texts are compared to the
    // letter, including the double blank in the jokes' tooltip and the trailing blank in the
    // driver's. An entry with no label beside it has an empty description.
    const std::vector<std::pair<QString, QString>> expected{
        {"Picture Files", "Picture"},
        {"Audio Files", "Audio"},
        {"Mic Stuff", "Misc."},
        {"Jokes  Sometimes you need to press this twice?", "Written"},
        {"If WAVs do not play on your systemInstall MPEG wav driver. ", "Install Wav"},
        {"Exit", ""}};
    EXPECT_EQ(read, expected);
}

// The interfaces that Qt's accessibility bridge reads, in process: the
// window's children are its entries in key order, then its labels; the
// focused entry is the focus child; an entry's press action is a click; and
// the entries' interfaces go with their window.
TEST(Keyboard, TheAccessibleTreeHoldsTheEntriesThenTheLabelsAndPressIsAClick) {
    RecordingEvents events;
    auto window = openActive(form1::description, events);
    // Qt's accessibility cache owns the interface, so the test must not delete it.
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(window.get());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->role(), QAccessible::Window);
    EXPECT_EQ(tree->text(QAccessible::Name), QStringLiteral("Main menu"));
    // Six entries at indexes 0 to 5, then five labels at 6 to 10; the index checks below rely on
    // this split.
    ASSERT_EQ(tree->childCount(), 6 + 5);
    for (int i = 0; i < tree->childCount(); ++i) {
        QAccessibleInterface* child = tree->child(i);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->role(), i < 6 ? QAccessible::Button : QAccessible::StaticText) << i;
        // The pointer comparisons here and below need the tree to hand out the same interface each
        // time a child is asked for.
        EXPECT_EQ(tree->indexOfChild(child), i);
        EXPECT_EQ(child->parent(), tree);
    }
    EXPECT_EQ(tree->child(6)->text(QAccessible::Name), QStringLiteral("Picture"));
    EXPECT_EQ(tree->child(1)->text(QAccessible::Description), QStringLiteral("Audio"));
    EXPECT_EQ(tree->focusChild(), tree->child(0));
    QTest::keyClick(window.get(), Qt::Key_Tab);
    EXPECT_EQ(tree->focusChild(), tree->child(1));
    EXPECT_TRUE(tree->child(1)->state().focused);
    // childAt takes screen coordinates, while entryRect is relative to the window.
    const QPoint audio = window->mapToGlobal(window->entryRect(1).center());
    EXPECT_EQ(tree->childAt(audio.x(), audio.y()), tree->child(1));

    QAccessibleActionInterface* action = tree->child(1)->actionInterface();
    ASSERT_NE(action, nullptr);
    action->doAction(QAccessibleActionInterface::pressAction());
    // Exactly one element: the Tab above reported nothing and the action reported a single click.
    EXPECT_EQ(events.clicks, (std::vector<Procedure>{window->entryControl(1).click}));

    // The id is taken while the window lives, because the child's pointer may not be used after
    // the reset. Looking up the id afterwards must find nothing, or a screen reader could reach an
    // entry of a destroyed window.
    const QAccessible::Id entry = QAccessible::uniqueId(tree->child(0));
    window.reset();
    EXPECT_EQ(QAccessible::accessibleInterface(entry), nullptr);
}

// The registry on the real Qt host: a key runs the same procedure as a
// click, with the same sounds, starts and windows, in the same order.
void noLoad(FormContext&) {}
// A copy of the main form with an empty load step; its controls and click procedures are form1's
// own. It lives at namespace scope because the registries are given its address.
const WindowDescription kQuietForm1 = [] {
    WindowDescription description = form1::description;
    description.load = noLoad;
    return description;
}();

struct SameAsClickCase {
    FormId form;
    int tabs;
};

class SameAsClick : public ::testing::TestWithParam<SameAsClickCase> {};

TEST_P(SameAsClick, EnterAndSpaceLeaveTheJournalAClickLeaves) {
    const SameAsClickCase& c = GetParam();
    std::vector<std::vector<std::string>> journals;
    // Every way gets its own journal, system, launcher, host and registry, so nothing an earlier
    // way opened or started can change the next one. Each object is declared after those it is
    // built from and so is destroyed before them.
    for (int way = 0; way < 3; ++way) {  // click, Enter, Space
        testing::Journal journal;
        testing::RecordingSystem system{journal};
        ProgramLauncher launcher{system};
        QtWindowHost host;
        FormRegistry registry({&kQuietForm1, &form2::description, &form3::description,
                               &form4::description}, host, launcher,
                              testing::recordingControls(journal));
        // An empty optional is the successful result; anything else ends the test before a window
        // is used.
        ASSERT_EQ(registry.start(), std::nullopt);
        // Form1 is already up once the registry has started; the category forms have to be shown
        // first.
        if (c.form != FormId::Form1) registry.ShowForm(c.form);
        FormWindow* window = host.formWindow(c.form);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        for (int i = 0; i < c.tabs; ++i) QTest::keyClick(window, Qt::Key_Tab);
        // Starting and showing forms may have left entries of their own; clearing here leaves only
        // what the click or key causes.
        journal.clear();
        if (way == 0) {
            // The middle of the entry that has the focus, so the mouse reaches the same entry as
            // the key in the other two ways.
            const QRect entry = window->entryRect(window->focusedEntry());
            QTest::mouseClick(window, Qt::LeftButton, {}, entry.center());
        } else {
            QTest::keyClick(window, way == 1 ? Qt::Key_Return : Qt::Key_Space);
        }
        journals.push_back(journal.entries());
        // No event loop runs between the ways, so objects passed to deleteLater would stay alive.
        // A null receiver flushes them for all objects, while this way's host and registry still
        // exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Three empty journals would be equal as well, so the click must have left something for the
    // comparison to mean anything.
    EXPECT_FALSE(journals[0].empty());
    EXPECT_EQ(journals[1], journals[0]) << "Enter";
    EXPECT_EQ(journals[2], journals[0]) << "Space";
}

// The number is again Tabs from the first entry: Form1 with 1 is Image2 and with 3 is Image5, and
// Form4 with 12 is Image20.
INSTANTIATE_TEST_SUITE_P(Windows, SameAsClick,
                         ::testing::Values(SameAsClickCase{FormId::Form1, 1},   // audio category
                                           SameAsClickCase{FormId::Form1, 3},   // jokes
                                           SameAsClickCase{FormId::Form2, 2},   // a viewer
                                           SameAsClickCase{FormId::Form3, 0},   // a player
                                           SameAsClickCase{FormId::Form4, 12}));  // a video

}  // namespace
}  // namespace discmenu
