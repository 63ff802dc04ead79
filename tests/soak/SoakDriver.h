#pragma once
// Runs the soak plan's steps on the real menu and on its model side by side,
// as fast as the menu can follow: a click goes straight to its screen pixel
// (the windows stand where they were designed and come back there, so each
// window's place is looked up once), and the driver waits for what shows
// that the menu has taken it before the next: a window that appears after
// its category sound or goes after an entry or a close, or the record of a
// program that the click starts. Clicks sent faster than a busy menu takes
// them pile up in its queue, where the toolkit merges their pointer motions
// and then takes two presses on different entries for a double click, whose
// second press is no click. settle() checks at the end of a round that the
// records are the starts the model expects.

#include <gtest/gtest.h>

#include <array>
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
    std::size_t starts() const { return m_expected.size(); }

private:
    ::testing::AssertionResult click(FormId form, const ControlDescription& control);
    ::testing::AssertionResult followVisibility(const std::array<bool, 4>& before);
    std::array<bool, 4> modelVisibility();

    e2e::RunningMenu& m_menu;
    e2e::Drive m_drive;
    std::array<std::optional<e2e::ScreenRect>, 4> m_placed;  // client areas, by FormId
    std::vector<e2e::ExpectedStart> m_expected;
    std::size_t m_settled = 0;  // records already matched
    std::size_t m_clicks = 0;
};

}  // namespace discmenu::soak
