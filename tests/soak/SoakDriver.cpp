/*
 * Plays planned steps on the real menu and has the model work out what each one should cause.
 * run() notes which windows the model shows, performs the click or close, then waits on screen for
 * the windows whose visibility changed. Clicks add the starts the model foretells to m_expected,
 * and the length of that list is the record count to wait for. settle() then pairs the records
 * past m_settled with the expected starts past it, so it belongs after a batch of steps, once
 * their clicks have filled the list.
 */
#include "tests/soak/SoakDriver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "tests/support/menu/Geometry.h"

namespace discmenu::soak {

// The menu is held by reference and must outlive the driver.
SoakDriver::SoakDriver(e2e::RunningMenu& menu, e2e::Drive drive)
    : m_menu(menu), m_drive(std::move(drive)) {}

std::array<bool, 4> SoakDriver::modelVisibility() {
    std::array<bool, 4> visible{};
    for (FormId form : kAllForms) visible[formIndex(form)] = m_menu.model().visible(form);
    return visible;
}

::testing::AssertionResult SoakDriver::run(const SoakStep& step) {
    // Taken before the step, because followVisibility() finds changed windows by comparing with
    // it; a later snapshot would show no difference and nothing would be waited for.
    const std::array<bool, 4> before = modelVisibility();
    if (step.kind == SoakStep::Kind::Close) {
        if (auto closed = m_menu.closeThroughWindowManager(step.form); !closed) return closed;
    } else if (auto clicked = click(step.form, *step.control); !clicked) {
        return clicked;
    }
    return followVisibility(before);
}

std::optional<e2e::ScreenRect> SoakDriver::placeOf(FormId form) {
    std::optional<e2e::ScreenRect>& placed = m_placed[formIndex(form)];
    if (!placed) {
        const auto facts = m_menu.form(form);
        // Stored only while the window is mapped, so a failed lookup is not remembered and the
        // next call looks again.
        if (facts && facts->mapped) placed = facts->rect;
    }
    return placed;
}

::testing::AssertionResult SoakDriver::click(FormId form, const ControlDescription& control) {
    const std::optional<e2e::ScreenRect> placed = placeOf(form);
    if (!placed) return ::testing::AssertionFailure() << formName(form) << " is not on screen to click on";
    const e2e::ClientPixel pixel = e2e::centreOf(control);
    // The pixel counts from the client area's corner: with the window at 100,50 and the pixel at
    // 20,30 the click lands at 120,80.
    e2e::clickAt({placed->x + pixel.x, placed->y + pixel.y});
    ++m_clicks;
    const std::size_t before = m_expected.size();
    // The model is clicked once even if the screen is clicked twice, so a repeated click adds no
    // second expectation.
    for (const e2e::ModelStart& start : m_menu.model().click(form, pixel.x, pixel.y).starts)
        m_expected.push_back(e2e::expectedStart(start, m_drive));
    // A click that starts no program has no record to wait for; run() still waits for any window
    // it shows or hides.
    if (m_expected.size() == before) return ::testing::AssertionSuccess();
    const auto recorded = [&](std::chrono::milliseconds limit) {
        // This compares totals since the menu began: with 12 starts expected before and one added,
        // it waits for 13 records. Whether they are the right ones is left to settle().
        return m_menu.log().waitForCount(m_expected.size(), limit).size() >= m_expected.size();
    };
    if (recorded(kTakenWithin)) return ::testing::AssertionSuccess();

    // A click that the menu did not take: the window may have been placed
    // again since it was looked up, or the press may have been taken as the
    // second of a double click. Where the window is now is printed, so that
    // a run that needed this says why; the click is sent once more.
    m_placed[formIndex(form)].reset();
    const std::optional<e2e::ScreenRect> now = placeOf(form);
    std::printf("the click on %s of %s started nothing within %lld s; the window was at %d,%d and is %s; "
                "clicking again\n",
                std::string(control.name).c_str(), std::string(formName(form)).c_str(),
                static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(kTakenWithin).count()),
                placed->x, placed->y,
                now ? ("at " + std::to_string(now->x) + "," + std::to_string(now->y)).c_str() : "not on screen");
    std::fflush(stdout);
    if (!now) return ::testing::AssertionFailure() << formName(form) << " is not on screen to click on";
    e2e::clickAt({now->x + pixel.x, now->y + pixel.y});
    // Counted apart from m_clicks, so repeats do not use up the number of clicks a run is meant to
    // make.
    ++m_clicksAgain;
    if (recorded(e2e::kPatience)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the click on " << control.name << " of " << formName(form)
                                         << " started nothing, twice";
}

::testing::AssertionResult SoakDriver::followVisibility(const std::array<bool, 4>& before) {
    for (FormId form : kAllForms) {
        const bool visible = m_menu.model().visible(form);
        if (visible == before[formIndex(form)]) continue;
        auto followed = visible ? m_menu.becomesMapped(form) : m_menu.becomesUnmapped(form);
        if (!followed) return followed;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SoakDriver::settle() {
    const std::vector<e2e::StartRecord> records = m_menu.log().waitForCount(m_expected.size(), e2e::kPatience);
    // The starts of this round still without a record.
    std::vector<const e2e::ExpectedStart*> waiting;
    // The pointers stay valid because nothing is added to m_expected while settle() runs.
    for (std::size_t i = m_settled; i < m_expected.size(); ++i) waiting.push_back(&m_expected[i]);
    auto failure = ::testing::AssertionFailure();
    bool failed = false;
    for (std::size_t i = m_settled; i < records.size(); ++i) {
        const auto match = std::find_if(waiting.begin(), waiting.end(), [&](const e2e::ExpectedStart* start) {
            return static_cast<bool>(e2e::sameStart(records[i], *start));
        });
        if (match == waiting.end()) {
            failure << "\nstarted, not expected: " << records[i].program << " in " << records[i].cwd;
            failed = true;
        } else {
            // Each expected start is used up by one record, so the same program expected twice
            // needs two records.
            waiting.erase(match);
        }
    }
    for (const e2e::ExpectedStart* start : waiting) {
        failure << "\nnot started: " << start->program << " in " << start->folder;
        failed = true;
    }
    if (failed) return failure << "\n(stderr of discmenu: " << m_menu.process().standardError() << ")";
    // Reached only when both sides paired off completely, so this equals m_expected.size(). After
    // a failure it stays put, and another call would compare the same range again.
    m_settled = records.size();

    // Unlike followVisibility(), this looks at unchanged windows too, and so catches one that
    // appeared or went without the model's doing.
    for (FormId form : kAllForms) {
        auto shown = m_menu.model().visible(form) ? m_menu.becomesMapped(form) : m_menu.becomesUnmapped(form);
        if (!shown) return shown;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace discmenu::soak
