// The window set and the event boundary, on test descriptions and a
// recording host: lazy creation, show/hide/close/rebuild, the end of the
// program, and what a failing step does.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "tests/fakes/FakeWindowHost.h"
#include "app/FormContext.h"
#include "app/FormRegistry.h"

namespace discmenu {
namespace {

using testing::FakeWindowHost;
using testing::Journal;
using testing::RecordingSystem;
using testing::recordingControls;
using Entries = std::vector<std::string>;

// Drives a FormRegistry through a fake window host and checks the order of what it does. Host,
// system, controls and the click procedures write to one journal, so a single list shows how
// window calls, launches and procedure steps interleave. The procedures are free functions that
// receive only a FormContext, so they reach that journal through this pointer, which must be set
// before a procedure that uses it runs. A typical test calls start(), clicks a control by window
// and control name, then compares take() with the expected entries.
Journal* g_journal = nullptr;

void loadProcedure(FormContext&) { g_journal->add("load"); }
void showSecond(FormContext& form) { form.forms().ShowForm(FormId::Form2); }
void hideSecond(FormContext& form) { form.forms().HideForm(FormId::Form2); }
void endProgram(FormContext& form) {
    g_journal->add("before end");
    form.forms().EndProgram();
    g_journal->add("after end");  // must never run
}
// Fails only when the test has put \missing in system.missingFolders. The directory change then
// throws, so neither the program start nor the hide below is reached.
void failingLaunch(FormContext& form) {
    form.launcher().LaunchInFolder(u"\\missing", u"\\missing\\show.exe");
    form.forms().HideForm(FormId::Form2);  // must never run
}
void launchThenHide(FormContext& form) {
    form.launcher().LaunchInFolder(u"\\picture\\ads", u"\\picture\\ads\\show.exe");
    form.forms().HideForm(FormId::Form2);
}
void failingLoad(FormContext& form) {
    form.launcher().LaunchCommand(u"\\absent.exe");
}
// Not a RuntimeError, so it tests how foreign exceptions are handled: the text is expected in
// brackets behind error number 51.
void throwsLogicError(FormContext&) { throw std::logic_error("broken invariant"); }

// Tests pick controls by name, and names repeat between windows: Image1 ends the program here but
// hides Form2 in the second table. The squares start at 0, 150 and 300 and measure 150 a side, so
// they touch without overlapping.
constexpr std::array firstControls{
    ControlDescription{.name = "Image2", .kind = ControlKind::Image, .rect = {0, 0, 150, 150},
                       .click = showSecond},
    ControlDescription{.name = "Image1", .kind = ControlKind::Image, .rect = {0, 150, 150, 150},
                       .click = endProgram},
    ControlDescription{.name = "Image3", .kind = ControlKind::Image, .rect = {0, 300, 150, 150},
                       .click = throwsLogicError},
};
constexpr std::array secondControls{
    ControlDescription{.name = "Image1", .kind = ControlKind::Image, .rect = {0, 0, 150, 150},
                       .click = hideSecond},
    ControlDescription{.name = "Image2", .kind = ControlKind::Image, .rect = {0, 150, 150, 150},
                       .click = failingLaunch},
    ControlDescription{.name = "Image3", .kind = ControlKind::Image, .rect = {0, 300, 150, 150},
                       .click = launchThenHide},
};

const WindowDescription kFirst{.name = FormId::Form1, .client = {0, 0, 1500, 1500},
                               .controls = firstControls, .load = loadProcedure};
const WindowDescription kSecond{.name = FormId::Form2, .caption = u"Second",
                                .client = {0, 0, 1500, 1500}, .controls = secondControls};
const WindowDescription kFailingStart{.name = FormId::Form1, .client = {0, 0, 1500, 1500},
                                      .load = failingLoad};

class FormRegistryTest : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so the pointer must be moved to the new
    // journal, or procedures would write to the destroyed one of the test before.
    FormRegistryTest() { g_journal = &journal; }

    // Builds the registry over four descriptions and runs its start-up. The table takes the
    // address of the first, so a description passed in must outlive the registry; the ones used
    // here are namespace constants. Form2's description fills the other three places, as these
    // tests open no third or fourth window.
    void start(const WindowDescription& first = kFirst) {
        registry.emplace(DescriptionTable{&first, &kSecond, &kSecond, &kSecond}, host, launcher,
                         recordingControls(journal));
        // Empty when start-up succeeded and the program goes on; otherwise the exit status, 1
        // after a failing load procedure.
        status = registry->start();
    }
    // Returns the entries since the journal was last emptied and empties it again, so each
    // comparison covers only the steps between two calls. The copy must come before the clear.
    Entries take() {
        Entries entries = journal.entries();
        journal.clear();
        return entries;
    }

    // Declaration order matters: the host and system are built on the journal and the launcher on
    // the system, and members are destroyed in reverse, so the registry goes while everything it
    // was given still exists.
    Journal journal;
    FakeWindowHost host{journal};
    RecordingSystem system{journal};
    ProgramLauncher launcher{system};
    std::optional<FormRegistry> registry;
    std::optional<int> status;
};

// A control that notes in the journal when it goes.
class NotedControl final : public MultimediaControl {
public:
    NotedControl(Journal& journal, std::string owner) : m_journal(journal), m_owner(std::move(owner)) {}
    ~NotedControl() override { m_journal.add("drop " + m_owner); }
    void setNotify(bool) override {}
    void setWait(bool) override {}
    void setShareable(bool) override {}
    void setDeviceType(std::u16string_view) override {}
    void setFileName(std::u16string_view) override {}
    void setCommand(std::u16string_view) override {}

private:
    Journal& m_journal;
    std::string m_owner;
};

// MMControl1 is invisible, yet the test still expects the factory to make it: the kind counts, not
// the visibility.
constexpr std::array controlledControls{
    ControlDescription{.name = "MMControl1", .kind = ControlKind::MultimediaControl,
                       .rect = {0, 0, 150, 150}, .visible = false},
    ControlDescription{.name = "Image1", .kind = ControlKind::Image, .rect = {0, 150, 150, 150},
                       .click = hideSecond},
};
const WindowDescription kControlled{.name = FormId::Form2, .client = {0, 0, 1500, 1500},
                                    .controls = controlledControls};

// The registry makes a window's multimedia control through the factory when
// it builds a window whose description holds one, and drops it before the
// window when the window is closed or the program ends.
TEST(FormRegistryControls, EachWindowOwnsItsControlFromBuildToClose) {
    Journal journal;
    FakeWindowHost host{journal};
    RecordingSystem system{journal};
    ProgramLauncher launcher{system};
    // Declared after the journal, host and launcher so that it is destroyed before them: a control
    // it still held would write to the journal from its destructor.
    FormRegistry registry({&kFirst, &kControlled, &kControlled, &kControlled}, host, launcher,
                          [&journal](std::string_view form, std::string_view name) {
                              const std::string owner = std::string(form) + "." + std::string(name);
                              journal.add("make " + owner);
                              return std::make_unique<NotedControl>(journal, owner);
                          });
    // Must precede start(), because kFirst's load procedure writes through this pointer.
    g_journal = &journal;
    ASSERT_EQ(registry.start(), std::nullopt);
    EXPECT_EQ(registry.multimediaControl(FormId::Form1), nullptr) << "its description has none";
    journal.clear();

    // The second round shows that closing really removed the control: a reopened window has to ask
    // the factory for a new one.
    for (int build = 0; build < 2; ++build) {
        registry.ShowForm(FormId::Form2);
        EXPECT_EQ(journal.entries(), (Entries{"create Form2", "make Form2.MMControl1", "show Form2"}));
        EXPECT_NE(registry.multimediaControl(FormId::Form2), nullptr);
        journal.clear();
        ASSERT_TRUE(host.requestClose(FormId::Form2));
        EXPECT_EQ(journal.entries(), (Entries{"drop Form2.MMControl1", "destroy Form2"}));
        EXPECT_EQ(registry.multimediaControl(FormId::Form2), nullptr);
        journal.clear();
    }

    registry.ShowForm(FormId::Form2);
    journal.clear();
    host.click(FormId::Form1, "Image1");  // ends the program
    const Entries& ended = journal.entries();
    const auto drop = std::find(ended.begin(), ended.end(), "drop Form2.MMControl1");
    const auto destroy = std::find(ended.begin(), ended.end(), "destroy Form2");
    // find returns end() for a missing entry, so this also fails when either is absent: drop
    // before destroy, and destroy before end, put both inside the list.
    EXPECT_TRUE(drop < destroy && destroy != ended.end()) << ::testing::PrintToString(ended);
}

TEST_F(FormRegistryTest, StartUpRunsTheLoadProcedureBeforeTheFirstShowAndBuildsNothingElse) {
    start();
    EXPECT_EQ(status, std::nullopt);
    EXPECT_EQ(take(), (Entries{"create Form1", "load", "show Form1"}));
    EXPECT_FALSE(registry->exists(FormId::Form2));
}

TEST_F(FormRegistryTest, WindowStatesFollowShowHideCloseAndRebuild) {
    start();
    take();
    ASSERT_TRUE(host.click(FormId::Form1, "Image2"));  // not existing -> visible
    EXPECT_EQ(take(), (Entries{"create Form2", "show Form2"}));
    // Kept to compare identity while Form2 is only hidden and shown again. It dangles once the
    // close below destroys the window, so it is not compared after the rebuild.
    Window* first = registry->window(FormId::Form2);

    host.click(FormId::Form1, "Image2");  // visible -> visible, active; no second copy
    EXPECT_EQ(take(), (Entries{"show Form2"}));
    EXPECT_EQ(registry->window(FormId::Form2), first);

    host.click(FormId::Form2, "Image1");  // visible -> hidden, kept
    EXPECT_EQ(take(), (Entries{"hide Form2"}));
    EXPECT_TRUE(registry->exists(FormId::Form2));

    host.click(FormId::Form1, "Image2");  // hidden -> visible, the same window
    EXPECT_EQ(take(), (Entries{"show Form2"}));
    EXPECT_EQ(registry->window(FormId::Form2), first);

    EXPECT_TRUE(host.requestClose(FormId::Form2));  // visible -> not existing
    EXPECT_EQ(take(), (Entries{"destroy Form2"}));
    EXPECT_FALSE(registry->exists(FormId::Form2));

    host.click(FormId::Form1, "Image2");  // rebuilt from its description
    EXPECT_EQ(take(), (Entries{"create Form2", "show Form2"}));
    EXPECT_FALSE(host.quitStatus);
}

TEST_F(FormRegistryTest, TwoClicksRunTheProcedureTwice) {
    start();
    host.click(FormId::Form1, "Image2");
    host.click(FormId::Form1, "Image2");
    const Entries entries = take();
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "show Form2"), 2);
}

TEST_F(FormRegistryTest, EndProgramEndsAtOnceWithEveryWindowAndStatusZero) {
    start();
    host.click(FormId::Form1, "Image2");
    host.click(FormId::Form2, "Image1");  // Form2 hidden: it ends too
    take();
    host.click(FormId::Form1, "Image1");
    const Entries entries = take();
    EXPECT_EQ(entries.front(), "before end");
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "after end"), 0);
    EXPECT_EQ(entries.back(), "quit 0");
    EXPECT_FALSE(registry->exists(FormId::Form1));
    EXPECT_FALSE(registry->exists(FormId::Form2));
    EXPECT_EQ(registry->exitStatus(), 0);
    EXPECT_FALSE(host.lastError);
}

// The directory change is journaled even though it fails, and no start follows. The hide entries
// come after the error box and cover both windows, so they belong to the shutdown and not to
// failingLaunch's own HideForm.
TEST_F(FormRegistryTest, AFailingStepShowsTheErrorBoxSkipsLaterStepsAndEndsWithNonZeroStatus) {
    system.missingFolders = {u"\\missing"};
    start();
    host.click(FormId::Form1, "Image2");
    take();
    host.click(FormId::Form2, "Image2");
    EXPECT_EQ(take(), (Entries{"chdir \\missing",
                               "error box: Run-time error 76: Path not found: E:\\missing "
                               "(No such file or directory)",
                               "hide Form1", "hide Form2", "destroy Form1", "destroy Form2",
                               "quit 1"}));
    ASSERT_TRUE(host.lastError);
    EXPECT_NE(host.lastError->find("change directory to \\missing"), std::string::npos);
}

TEST_F(FormRegistryTest, AnUnexpectedExceptionIsAnInternalRunTimeError) {
    start();
    take();
    host.click(FormId::Form1, "Image3");
    ASSERT_TRUE(host.lastError);
    EXPECT_NE(host.lastError->find("Run-time error 51: Internal error (broken invariant)"),
              std::string::npos);
    EXPECT_EQ(registry->exitStatus(), 1);
}

TEST_F(FormRegistryTest, AFailureDuringStartUpEndsTheProgramBeforeAnyWindowIsShown) {
    system.missingPrograms = {u"\\absent.exe"};
    start(kFailingStart);
    EXPECT_EQ(status, 1);
    const Entries entries = take();
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "show Form1"), 0);
    EXPECT_EQ(entries.back(), "quit 1");
}

TEST_F(FormRegistryTest, ClosingTheMainWindowLeavesTheProgramRunningWhileAnotherIsVisible) {
    start();
    host.click(FormId::Form1, "Image2");
    // The first window has no special standing here: what counts is whether some window is still
    // visible, and Form2 is.
    EXPECT_TRUE(host.requestClose(FormId::Form1));
    EXPECT_FALSE(host.quitStatus);
    EXPECT_TRUE(host.requestClose(FormId::Form2));  // the last visible window
    EXPECT_EQ(host.quitStatus, 0);
}

TEST_F(FormRegistryTest, ClosingTheLastVisibleWindowEndsTheProgramEvenWithHiddenOnes) {
    start();
    host.click(FormId::Form1, "Image2");
    host.click(FormId::Form2, "Image1");  // hidden: would otherwise keep a process with nothing on screen
    EXPECT_TRUE(host.requestClose(FormId::Form1));
    EXPECT_EQ(host.quitStatus, 0);
}

// Not only a close: an entry that hides the last window on screen ends the
// program too, once its program has been started.
TEST_F(FormRegistryTest, AnEntryThatHidesTheLastVisibleWindowEndsTheProgramAfterItsStart) {
    start();
    host.click(FormId::Form1, "Image2");
    EXPECT_TRUE(host.requestClose(FormId::Form1));
    EXPECT_FALSE(host.quitStatus);
    take();
    // Form1 is gone, so Form2 is the last visible window. launchThenHide starts its program first
    // and only then hides Form2, which sets off the ending.
    host.click(FormId::Form2, "Image3");
    const Entries entries = take();
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[0], "chdir \\picture\\ads");
    // rfind with position 0 matches only at the start, so the tail with show mode and folder is
    // left out of the comparison.
    EXPECT_EQ(entries[1].rfind("start \\picture\\ads\\show.exe", 0), 0u) << entries[1];
    EXPECT_EQ(entries[2], "hide Form2");
    EXPECT_EQ(entries.back(), "quit 0");
    EXPECT_EQ(host.quitStatus, 0);
    EXPECT_FALSE(host.lastError);
}

// While a procedure runs, neither a click nor a close gets through.
Journal* g_busyJournal = nullptr;
FakeWindowHost* g_busyHost = nullptr;
// Runs as Form1's click procedure and, from inside it, asks for a close and clicks the same
// control. If the nested click got through, this function would call itself without end.
void reentrant(FormContext&) {
    g_busyJournal->add(g_busyHost->requestClose(FormId::Form1) ? "closed" : "close refused");
    g_busyHost->click(FormId::Form1, "Image1");
    g_busyJournal->add("done");
}
constexpr std::array busyControls{
    ControlDescription{.name = "Image1", .kind = ControlKind::Image, .rect = {0, 0, 150, 150},
                       .click = reentrant},
};
const WindowDescription kBusy{.name = FormId::Form1, .client = {0, 0, 1500, 1500},
                              .controls = busyControls};

TEST_F(FormRegistryTest, NoCloseOrClickGetsThroughWhileAProcedureRuns) {
    g_busyJournal = &journal;
    g_busyHost = &host;
    start(kBusy);
    take();
    host.click(FormId::Form1, "Image1");
    // Exactly one pair of entries: a nested run would have added its own.
    EXPECT_EQ(take(), (Entries{"close refused", "done"}));
    EXPECT_TRUE(registry->exists(FormId::Form1));
}

}  // namespace
}  // namespace discmenu
