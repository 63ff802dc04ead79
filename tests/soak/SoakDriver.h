#pragma once
// Runs the soak plan's steps on the real menu and on its model side by side,
// as fast as the menu can follow: a click goes straight to its screen pixel
// (the windows stand where they were designed and come back there, so a
// window's place is looked up once, and again only after a click that it
// did not take), and the driver
// waits for what shows that the menu has taken it before the next: a window
// that appears after its category sound or goes after an entry or a close,
// or the record of a program that the click starts, so that clicks never
// pile up behind a busy menu. On a loaded machine a click now and then
// starts nothing (a window placed again after it was looked up; a press
// taken as the second of a double click): such a click is sent once more,
// and the run prints that it was. settle() checks at the end of a round
// that the records are the starts the model expects.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <optional>
#include <vector>

#include "tests/support/menu/Expectations.h"
#include "tests/support/menu/RunningMenu.h"
#include "tests/soak/SoakPlan.h"

namespace discmenu::soak {

class SoakDriver {
public:
    SoakDriver(e2e::RunningMenu& menu, e2e::Drive drive);

    ::testing::AssertionResult run(const SoakStep& step);

    // Waits until every start the model expects so far has its record, then
    // checks that the records are those starts (in any order: programs
    // started close together may write theirs in any order), that nothing
    // else was started, and that each window is on screen exactly when the
    // model's is visible.
    ::testing::AssertionResult settle();

    std::size_t clicks() const { return m_clicks; }
    // Clicks that started nothing within kTakenWithin and were sent again.
    std::size_t clicksAgain() const { return m_clicksAgain; }
    std::size_t starts() const { return m_expected.size(); }

private:
    // Long past the few milliseconds a taken click needs to start its
    // program, also on a loaded machine.
    static constexpr std::chrono::milliseconds kTakenWithin{10'000};

    ::testing::AssertionResult click(FormId form, const ControlDescription& control);
    // The form's client area on screen, as first looked up (m_placed).
    std::optional<e2e::ScreenRect> placeOf(FormId form);
    ::testing::AssertionResult followVisibility(const std::array<bool, 4>& before);
    std::array<bool, 4> modelVisibility();

    e2e::RunningMenu& m_menu;
    e2e::Drive m_drive;
    std::array<std::optional<e2e::ScreenRect>, 4> m_placed;  // client areas, by FormId
    std::vector<e2e::ExpectedStart> m_expected;
    std::size_t m_settled = 0;  // records already matched
    std::size_t m_clicks = 0;
    std::size_t m_clicksAgain = 0;
};

}  // namespace discmenu::soak
