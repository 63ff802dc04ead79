#pragma once
// The steps of a start under wine that run after the menu's click has
// returned, and of the warm-up, as a small state machine whose every
// decision is a row of one compile-time table. The steps themselves are run
// by the menu's helper program (helper/WineStartMain.cpp); this says only
// which comes next. Why these steps: wine's mount manager reads the drive
// configuration when wine's services start, so the disc's drive is marked a
// CD-ROM drive (`reg add`) where it will be read (WineStart.h, WineWarmUp.h).

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace discmenu::winesteps {

// How wine stands for the prefix, which decides the steps.
enum class Plan : std::uint8_t {
    NotRunning,     // no wine runs: mark in a wine that ends with the mark
    SetUpHere,      // the click started a new prefix's set-up: mark once it lets us
    WarmUpMarking,  // the menu's warm-up is marking this drive: wait for it
    Running,        // someone's wine runs: mark, end nothing
    WarmUpMarks,    // the warm-up, with the drive to mark first
    WarmUp,         // the warm-up: a server that stays, and wine's services
    EndWarmUp,      // the menu's end of its warm-up's wine, once the warm-up is done
};

enum class Step : std::uint8_t {
    StartServerEndingWithLast,  // `<server> -p0`; fails where a server runs already
    Mark,                       // `<loader> reg add HKLM\Software\Wine\Drives /v d: /d cdrom /f`
    EndSetUpIfDone,             // `<server> -k` once wine has recorded the set-up as done
    EndWine,                    // `<server> -k`
    AwaitServerEnd,             // `<server> -w`, for at most the row's time
    AwaitPassedEnd,             // descriptor 3 reaches its end (a pipe, a process), for at most the row's time
    StartServerThatStays,       // `<server> -p600`
    RunProgram,                 // becomes the program (the end)
    RunWineboot,                // becomes `<loader> wineboot`, at the user's priority (the end)
    Stop,                       // ends, with nothing more to do (the end)
};

constexpr bool isEnd(Step step) {
    return step == Step::RunProgram || step == Step::RunWineboot || step == Step::Stop;
}

struct State {
    Plan plan;
    Step step;
    constexpr bool operator==(const State&) const = default;
};

struct Row {
    State from;
    State onSuccess;
    State onFailure;
    std::chrono::seconds limit{0};  // for a wait; 0 for none
    bool lowPriority = false;       // run at `nice -n 10`: the warm-up's work beside the menu's opening
};

using std::chrono::seconds;

inline constexpr std::array<State, 7> kFirstSteps{
    State{Plan::NotRunning, Step::StartServerEndingWithLast},
    State{Plan::SetUpHere, Step::Mark},
    State{Plan::WarmUpMarking, Step::AwaitPassedEnd},
    State{Plan::Running, Step::Mark},
    State{Plan::WarmUpMarks, Step::StartServerEndingWithLast},
    State{Plan::WarmUp, Step::StartServerThatStays},
    State{Plan::EndWarmUp, Step::AwaitPassedEnd},
};

// A mark's own outcome decides nothing: wine says nothing useful of it.
inline constexpr std::array kRows{
    // A server started here ends with the mark's wine, so the program's wine
    // starts afresh and reads the mark; should a server have started in
    // between, as for a running wine.
    Row{{Plan::NotRunning, Step::StartServerEndingWithLast}, {Plan::NotRunning, Step::Mark}, {Plan::Running, Step::Mark}},
    Row{{Plan::NotRunning, Step::Mark}, {Plan::NotRunning, Step::AwaitServerEnd}, {Plan::NotRunning, Step::AwaitServerEnd}},
    Row{{Plan::NotRunning, Step::AwaitServerEnd}, {Plan::NotRunning, Step::RunProgram},
        {Plan::NotRunning, Step::RunProgram}, seconds(20)},
    // The mark waits for the set-up; the set-up's wine, which holds nothing
    // but the new prefix's own services, is ended once wine has recorded the
    // set-up as done (it would linger 5 s more), else let end. It is ended
    // only once the set-up's own process (descriptor 3) has ended: a wine
    // process still starting when its server is ended may wait for that
    // server for ever.
    Row{{Plan::SetUpHere, Step::Mark}, {Plan::SetUpHere, Step::AwaitPassedEnd}, {Plan::SetUpHere, Step::AwaitPassedEnd}},
    Row{{Plan::SetUpHere, Step::AwaitPassedEnd}, {Plan::SetUpHere, Step::EndSetUpIfDone},
        {Plan::SetUpHere, Step::EndSetUpIfDone}, seconds(30)},
    Row{{Plan::SetUpHere, Step::EndSetUpIfDone}, {Plan::SetUpHere, Step::AwaitServerEnd},
        {Plan::SetUpHere, Step::AwaitServerEnd}},
    Row{{Plan::SetUpHere, Step::AwaitServerEnd}, {Plan::SetUpHere, Step::RunProgram},
        {Plan::SetUpHere, Step::RunProgram}, seconds(30)},
    Row{{Plan::WarmUpMarking, Step::AwaitPassedEnd}, {Plan::WarmUpMarking, Step::RunProgram},
        {Plan::WarmUpMarking, Step::RunProgram}, seconds(30)},
    // Someone's wine is not ended: the mark holds from its next start.
    Row{{Plan::Running, Step::Mark}, {Plan::Running, Step::RunProgram}, {Plan::Running, Step::RunProgram}},
    // The warm-up marks in a wine that ends before the one that stays
    // starts; where a server has started in between, nothing more is done.
    Row{{Plan::WarmUpMarks, Step::StartServerEndingWithLast}, {Plan::WarmUpMarks, Step::Mark},
        {Plan::WarmUpMarks, Step::Stop}},
    Row{{Plan::WarmUpMarks, Step::Mark}, {Plan::WarmUpMarks, Step::AwaitServerEnd},
        {Plan::WarmUpMarks, Step::AwaitServerEnd}, seconds(0), true},
    Row{{Plan::WarmUpMarks, Step::AwaitServerEnd}, {Plan::WarmUp, Step::StartServerThatStays},
        {Plan::WarmUp, Step::StartServerThatStays}, seconds(20)},
    // The server, wineboot and the services it starts keep the user's
    // priority: a program's wine waits for a wineboot under way, and one at
    // low priority was still going 3 s later on a busy machine.
    Row{{Plan::WarmUp, Step::StartServerThatStays}, {Plan::WarmUp, Step::RunWineboot}, {Plan::WarmUp, Step::Stop}},
    // A menu that started no Windows program ends the wine its warm-up kept
    // up, but only once the warm-up's process (descriptor 3), wineboot at
    // its end, has ended: ended while it starts, a process of wine's may
    // wait for its server for ever.
    Row{{Plan::EndWarmUp, Step::AwaitPassedEnd}, {Plan::EndWarmUp, Step::EndWine}, {Plan::EndWarmUp, Step::EndWine},
        seconds(30)},
    Row{{Plan::EndWarmUp, Step::EndWine}, {Plan::EndWarmUp, Step::Stop}, {Plan::EndWarmUp, Step::Stop}},
};

constexpr State firstState(Plan plan) { return kFirstSteps[static_cast<std::size_t>(plan)]; }

// The row for a state that is not an end; nothing for one without a row.
constexpr std::optional<Row> rowFor(State state) {
    for (const Row& row : kRows)
        if (row.from == state) return row;
    return std::nullopt;
}

// Whether every path from `state`, whatever each step's outcome, reaches an
// end within `stepsLeft` steps: no state on the way lacks a row, and none
// loops (a loop would run out of steps).
constexpr bool reachesAnEnd(State state, std::size_t stepsLeft) {
    if (isEnd(state.step)) return true;
    const auto row = rowFor(state);
    if (!row || stepsLeft == 0) return false;
    return reachesAnEnd(row->onSuccess, stepsLeft - 1) &&
           (row->onFailure == row->onSuccess || reachesAnEnd(row->onFailure, stepsLeft - 1));
}

// Whether every plan starts at its own first step and reaches an end within
// the table's own length.
constexpr bool everyPathEnds() {
    for (const State& first : kFirstSteps) {
        if (kFirstSteps[static_cast<std::size_t>(first.plan)] != first) return false;
        if (!reachesAnEnd(first, kRows.size())) return false;
    }
    return true;
}
static_assert(everyPathEnds(), "a plan of wine's steps has a step without a row, or a loop");

// The names that the helper's command line gives the plans.
inline constexpr std::array<std::string_view, 7> kPlanNames{
    "not-running", "set-up-here", "warm-up-marking", "running", "warm-up-marks", "warm-up", "end-warm-up"};

constexpr std::optional<Plan> planNamed(std::string_view name) {
    for (std::size_t i = 0; i < kPlanNames.size(); ++i)
        if (kPlanNames[i] == name) return static_cast<Plan>(i);
    return std::nullopt;
}

constexpr std::string_view nameOf(Plan plan) { return kPlanNames[static_cast<std::size_t>(plan)]; }

}  // namespace discmenu::winesteps
