#pragma once
// The real discmenu, started from a folder of a demo disc in the test
// desktop, with its model (MenuModel) beside it. A test clicks at client
// pixels of the menu's windows; each click goes to the real program through
// the X server and to the model, and the test then asks whether the real
// program came to agree with the model: the same programs started, in the
// same folders, with the same arguments, and the same windows on screen.
//
// The started programs are the demo disc's, told to record their start in
// this menu's own log and exit at once.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/menu/Desktop.h"
#include "tests/support/menu/Expectations.h"
#include "tests/support/menu/Geometry.h"
#include "tests/support/menu/MenuModel.h"
#include "tests/support/Poll.h"
#include "tests/support/Process.h"
#include "tests/support/StartLog.h"

namespace discmenu::e2e {

// The harness and the suites that drive the menu wait with the shared poller.
using testing::Clock;
using testing::firstLookWhere;
using testing::kPatience;
using testing::kPollInterval;
using testing::pollUntil;
// The programs the menu starts record themselves in a start log.
using testing::StartLog;
using testing::StartRecord;
using namespace std::chrono_literals;

struct MenuStart {
    Drive drive;                          // the disc and the system programs
    std::filesystem::path directory;      // where the menu starts: the root or a folder in it
    std::filesystem::path scratch;        // the log, the menu's output
    Environment changes = {};             // on top of the test's environment
    int scale = 1;                        // the whole scale the menu draws at
    std::vector<std::string> arguments = {};  // the menu's command line after its name
    // The menu's executable; empty: the one built. A copy elsewhere finds
    // none of the programs built beside the menu (its help viewer).
    std::filesystem::path executable = {};
};

class RunningMenu {
public:
    explicit RunningMenu(const MenuStart& start);

    Process& process() { return *m_process; }
    const StartLog& log() const { return m_log; }
    MenuModel& model() { return m_model; }
    Clock::time_point startedAt() const { return m_startedAt; }

    // For a menu started on a disc image: the disc's root is where the
    // menu mounted it, known once it has started.
    void discMountedAt(const std::filesystem::path& root) { m_start.drive.root = root; }

    // The current X window of a form, mapped or not; nothing when it has no
    // window (never shown yet, or destroyed). Form2 to Form4 are found by
    // their caption and client size, Form1 (which has no caption) by its
    // client size.
    std::optional<WindowFacts> form(FormId form);

    // Polls until the form's window is mapped (or not).
    ::testing::AssertionResult becomesMapped(FormId form,
                                             std::chrono::milliseconds limit = kPatience);
    ::testing::AssertionResult becomesUnmapped(FormId form,
                                               std::chrono::milliseconds limit = kPatience);

    // Clicks at a client pixel of a mapped window and applies the click to
    // the model. Where the model says the click runs nothing, it first makes
    // sure no other window covers the pixel (which would pass unnoticed).
    ::testing::AssertionResult click(FormId form, ClientPixel pixel, ModelClick* modelled = nullptr);
    ::testing::AssertionResult clickControl(FormId form, std::string_view control,
                                            ModelClick* modelled = nullptr);

    // The window clicked on last, as it was at the click, and when the click
    // was sent (the program cannot have had it earlier).
    const std::optional<WindowFacts>& lastClicked() const { return m_lastClicked; }
    Clock::time_point lastClickSent() const { return m_lastClickSent; }

    // Form1's category button for a category window, and the wait until the
    // window is mapped (after the category sound).
    ::testing::AssertionResult openCategory(FormId category);

    // Asks the window manager to close the window, as its close button does.
    ::testing::AssertionResult closeThroughWindowManager(FormId form);

    // Waits until the real program agrees with the model: every start the
    // model expects so far has its record, each record is the expected
    // start, and every window is mapped exactly when the model's is visible.
    ::testing::AssertionResult agreesWithModel();

    // Clicks Form1's jokes button and waits until the real program agrees
    // with the model. The menu handles clicks one at a time, in order, so
    // every click before it has then run; startedNothingMore then tells
    // whether any of them started something it should not have.
    ::testing::AssertionResult clicksBeforeHaveRun();

    // After a short wait for stragglers: no record beyond what the model
    // expects. Use at the end of a scenario, after agreesWithModel.
    ::testing::AssertionResult startedNothingMore();

    // Waits for the end of the program and checks its exit status.
    ::testing::AssertionResult endsWithStatus(int status);

    // The menu's windows and the end of its error output, for failure messages.
    std::string windowsReport();

    // For a click that did not do what the model says: where on the screen
    // it went, how long ago, and whether the window there now is the one
    // clicked (its frame) or another. This tells a click that went to
    // another window from one the menu did not take. Empty before any click.
    std::string lastClickReport();

    // The root-relative form ("\PICTURE") of a folder of the disc.
    static std::string rootRelative(const std::filesystem::path& root,
                                    const std::filesystem::path& folder);

private:
    using FormWindows = std::array<std::optional<WindowId>, 4>;  // by FormId
    using FormsMapped = std::array<bool, 4>;

    // The windows of the four forms, and which are mapped: one or two
    // searches; each window is told apart once, when it first turns up.
    FormWindows formWindows();
    FormsMapped formsMapped();
    std::optional<FormId> identify(WindowId window);
    bool isFrameOf(WindowId frame, WindowId window);

    ::testing::AssertionResult formBecomes(FormId form, bool mapped, std::chrono::milliseconds limit);
    ::testing::AssertionResult formsBecome(const FormsMapped& wanted, std::chrono::milliseconds limit);

    MenuStart m_start;
    StartLog m_log;
    MenuModel m_model;
    std::vector<ModelStart> m_expected;  // every start so far, in order
    std::size_t m_checked = 0;           // records already compared
    std::map<WindowId, FormId> m_identities;  // the windows found to be forms
    std::map<WindowId, WindowId> m_frames;                   // window -> its top-level frame
    std::optional<WindowFacts> m_lastClicked;
    Clock::time_point m_lastClickSent{};
    ScreenPoint m_lastClickPoint{};
    Clock::time_point m_startedAt;
    std::unique_ptr<Process> m_process;
};

}  // namespace discmenu::e2e
