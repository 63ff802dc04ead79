// The decisions of wine's steps (WineSteps.h), walked through the table for
// each way wine can stand and each outcome of the steps that can fail; and
// the helper's command line read back as written.

#include <gtest/gtest.h>

#include <vector>

#include "platform/posix/wine/WineStartCommand.h"
#include "platform/posix/wine/WineSteps.h"

namespace discmenu::winesteps {
namespace {

// Checks the table that decides wine's steps. One test starts from a plan's first state and
// follows the table with outcomes chosen by the test until it reaches an end, then compares the
// whole path. Another goes through the rows themselves, so it also covers those that no path
// visits. The last writes a command out as arguments and parses it back.
struct PathRow {
    const char* name;
    Plan plan;
    // May be shorter than the path: a step beyond its end succeeds, so an empty list is the path
    // where nothing fails.
    std::vector<bool> failures;  // the outcome of each step in turn: true where it fails
    std::vector<Step> steps;     // every step taken, the end included
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of PathRow.
void PrintTo(const PathRow& row, std::ostream* out) { *out << row.name; }

class StepPath : public ::testing::TestWithParam<PathRow> {};

TEST_P(StepPath, FollowsTheTable) {
    const PathRow& row = GetParam();
    State state = firstState(row.plan);
    std::vector<Step> taken{state.step};
    // Nothing counts the steps: the loop relies on the table leading to an end once the listed
    // failures are used up.
    for (std::size_t i = 0; !isEnd(state.step); ++i) {
        const auto next = rowFor(state);
        ASSERT_TRUE(next) << "no row for a step of " << row.name;
        const bool fails = i < row.failures.size() && row.failures[i];
        // The whole state is carried on, since the step alone does not settle what follows: under
        // NotRunning, Mark leads to AwaitServerEnd with {}, but to RunProgram with {true}.
        state = fails ? next->onFailure : next->onSuccess;
        taken.push_back(state.step);
    }
    EXPECT_EQ(taken, row.steps);
}

using S = Step;
// Rows that share a plan differ in their failures to pin a branch: WarmUpMarks takes five steps
// with {}, but stops after the first with {true}. Both EndWarmUp rows give one path, as wine is
// ended even when the wait fails.
INSTANTIATE_TEST_SUITE_P(
    Plans, StepPath,
    ::testing::Values(
        PathRow{"NotRunningMarksInAWineThatEnds", Plan::NotRunning, {},
                {S::StartServerEndingWithLast, S::Mark, S::AwaitServerEnd, S::RunProgram}},
        PathRow{"NotRunningButAServerCameMarksAsForARunningWine", Plan::NotRunning, {true},
                {S::StartServerEndingWithLast, S::Mark, S::RunProgram}},
        PathRow{"AFailedMarkStillStartsTheProgram", Plan::NotRunning, {false, true, true},
                {S::StartServerEndingWithLast, S::Mark, S::AwaitServerEnd, S::RunProgram}},
        PathRow{"SetUpHereEndsTheSetUpsWineOnceTheSetUpHasEnded", Plan::SetUpHere, {},
                {S::Mark, S::AwaitPassedEnd, S::EndSetUpIfDone, S::AwaitServerEnd, S::RunProgram}},
        PathRow{"WarmUpMarkingIsWaitedFor", Plan::WarmUpMarking, {}, {S::AwaitPassedEnd, S::RunProgram}},
        PathRow{"RunningWineIsNotEnded", Plan::Running, {}, {S::Mark, S::RunProgram}},
        PathRow{"WarmUpMarksThenStays", Plan::WarmUpMarks, {},
                {S::StartServerEndingWithLast, S::Mark, S::AwaitServerEnd, S::StartServerThatStays,
                 S::RunWineboot}},
        PathRow{"WarmUpMeetsAServerAndDoesNothing", Plan::WarmUpMarks, {true},
                {S::StartServerEndingWithLast, S::Stop}},
        PathRow{"WarmUpWithNothingToMark", Plan::WarmUp, {}, {S::StartServerThatStays, S::RunWineboot}},
        PathRow{"WarmUpWhoseServerCameFirst", Plan::WarmUp, {true}, {S::StartServerThatStays, S::Stop}},
        PathRow{"TheWarmUpsEndWaitsForTheWarmUp", Plan::EndWarmUp, {}, {S::AwaitPassedEnd, S::EndWine, S::Stop}},
        PathRow{"TheWarmUpsEndEndsWineWhenTheWaitRunsOut", Plan::EndWarmUp, {true},
                {S::AwaitPassedEnd, S::EndWine, S::Stop}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WineSteps, OnlyTheWarmUpsWorkIsAtLowPriorityAndOnlyWaitsHaveALimit) {
    for (const Row& row : kRows) {
        const bool warmUp = row.from.plan == Plan::WarmUpMarks || row.from.plan == Plan::WarmUp;
        // Checked one way only: a warm-up's Mark without low priority passes too.
        if (row.lowPriority) {
            EXPECT_TRUE(warmUp && row.from.step == Step::Mark);
        }
        const bool wait = row.from.step == Step::AwaitServerEnd || row.from.step == Step::AwaitPassedEnd;
        // Checked both ways: a wait without a limit fails, and so does a limit on another step.
        EXPECT_EQ(row.limit.count() > 0, wait);
    }
}

TEST(WineStartCommandLine, IsReadBackAsWritten) {
    // Server and loader differ, so swapping them would show; the last program word holds a space
    // and must come back as one word.
    const WineStartCommand written{.plan = Plan::NotRunning,
                                   .prefix = "/home/u/.wine",
                                   .server = "/usr/lib/wine/wineserver64",
                                   .loader = "/usr/lib/wine/wine64",
                                   .drive = "d:",
                                   .program = {"/usr/lib/wine/wine64", "D:\\MPEG\\SETUP.EXE", "a b"}};
    const auto read = WineStartCommand::parse(written.arguments("/usr/libexec/discmenu/discmenu-wine-start"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->plan, written.plan);
    EXPECT_EQ(read->prefix, written.prefix);
    EXPECT_EQ(read->server, written.server);
    EXPECT_EQ(read->loader, written.loader);
    EXPECT_EQ(read->drive, written.drive);
    EXPECT_EQ(read->program, written.program);
    EXPECT_FALSE(WineStartCommand::parse({"helper", "no-such-plan", "p", "s", "l", ""}));
    EXPECT_FALSE(WineStartCommand::parse({"helper", "running"}));
}

}  // namespace
}  // namespace discmenu::winesteps
