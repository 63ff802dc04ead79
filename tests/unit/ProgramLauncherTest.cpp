// The launcher's three operations against the recording system: exactly
// the command lines and the order of directory changes, reads and starts,
// and where each stops when a step fails.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "tests/fakes/Journal.h"
#include "actions/ProgramLauncher.h"
#include "base/Text.h"

namespace discmenu {
namespace {

using testing::Journal;
using testing::RecordingSystem;
using Entries = std::vector<std::string>;

// Runs the launcher's operations against a recording system and compares three results per row:
// the journal of system calls, the error number thrown, if any, and the folder left current. A
// row's steps receive a fresh launcher, so a row may chain several launches to show what one
// leaves behind for the next. Failures are arranged by listing folders or programs that the system
// is to treat as missing.
struct LaunchRow {
    const char* name;
    std::function<void(ProgramLauncher&)> steps;
    std::vector<std::u16string> missingFolders;
    // Matched against the program alone, without its arguments: "mplayer.exe" makes the whole xmas
    // command fail.
    std::vector<std::u16string> missingPrograms;
    // A failing call is expected here too, because the attempt is recorded before the error is
    // raised.
    Entries journal;
    // Empty means that the steps must finish without throwing.
    std::optional<ErrorNumber> error;
    std::u16string currentAfter;
};
void PrintTo(const LaunchRow& row, std::ostream* out) { *out << row.name; }

class Launch : public ::testing::TestWithParam<LaunchRow> {};

TEST_P(Launch, CommandLinesAndOrderToTheLetter) {
    const LaunchRow& row = GetParam();
    Journal journal;
    // Built anew for each row, with "\" as its current folder, which is what the rows that change
    // no folder expect at the end.
    RecordingSystem system(journal);
    system.missingFolders = row.missingFolders;
    system.missingPrograms = row.missingPrograms;
    ProgramLauncher launcher(system);

    std::optional<ErrorNumber> error;
    try {
        row.steps(launcher);
    } catch (const RuntimeError& failure) {
        error = failure.number();
    }
    EXPECT_EQ(journal.entries(), row.journal);
    EXPECT_EQ(error, row.error);
    EXPECT_EQ(toUtf8(system.current), toUtf8(row.currentAfter));
}

void ads(ProgramLauncher& l) { l.LaunchInFolder(u"\\picture\\ads", u"\\picture\\ads\\show.exe"); }
void xmas(ProgramLauncher& l) { l.LaunchCommand(u"mplayer.exe \\cat\\sp\\xmas.qt"); }
// The command is joined from three parts: "progman.exe " with its trailing space, the folder read
// back after the change, "E:\jokes", and "\jokes.hlp" with its leading backslash, giving
// "progman.exe E:\jokes\jokes.hlp".
void jokes(ProgramLauncher& l) { l.LaunchWithCurrentDirectory(u"\\jokes", u"progman.exe ", u"\\jokes.hlp"); }

// The two kinds of failure leave different folders behind. A missing folder keeps "\" current and
// nothing is started, while a missing program is noticed after the change, so "\picture\ads" stays
// current. Row names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Operations, Launch,
    ::testing::Values(
        LaunchRow{"FolderThenProgramAlone", ads, {}, {},
                  {"chdir \\picture\\ads", "start \\picture\\ads\\show.exe [in \\picture\\ads]"},
                  std::nullopt, u"\\picture\\ads"},
        LaunchRow{"CommandLeavesTheDirectory", xmas, {}, {},
                  {"start mplayer.exe \\cat\\sp\\xmas.qt [in \\]"}, std::nullopt, u"\\"},
        LaunchRow{"CommandAfterFolderLaunchRunsInThatFolder",
                  [](ProgramLauncher& l) { ads(l); xmas(l); }, {}, {},
                  {"chdir \\picture\\ads", "start \\picture\\ads\\show.exe [in \\picture\\ads]",
                   "start mplayer.exe \\cat\\sp\\xmas.qt [in \\picture\\ads]"},
                  std::nullopt, u"\\picture\\ads"},
        LaunchRow{"JokesReadsTheDirectoryAfterTheChange", jokes, {}, {},
                  {"chdir \\jokes", "getcwd", "start progman.exe E:\\jokes\\jokes.hlp [in \\jokes]"},
                  std::nullopt, u"\\jokes"},
        LaunchRow{"SameEntryTwiceStartsTwice", [](ProgramLauncher& l) { ads(l); ads(l); }, {}, {},
                  {"chdir \\picture\\ads", "start \\picture\\ads\\show.exe [in \\picture\\ads]",
                   "chdir \\picture\\ads", "start \\picture\\ads\\show.exe [in \\picture\\ads]"},
                  std::nullopt, u"\\picture\\ads"},
        LaunchRow{"FolderMissingStartsNothing", ads, {u"\\picture\\ads"}, {}, {"chdir \\picture\\ads"},
                  ErrorNumber::PathNotFound, u"\\"},
        LaunchRow{"ProgramMissingAfterTheFolderChanged", ads, {}, {u"\\picture\\ads\\show.exe"},
                  {"chdir \\picture\\ads", "start \\picture\\ads\\show.exe [in \\picture\\ads]"},
                  ErrorNumber::FileNotFound, u"\\picture\\ads"},
        LaunchRow{"CommandProgramMissing", xmas, {}, {u"mplayer.exe"},
                  {"start mplayer.exe \\cat\\sp\\xmas.qt [in \\]"}, ErrorNumber::FileNotFound,
                  u"\\"},
        LaunchRow{"JokesFolderMissingReadsNothing", jokes, {u"\\jokes"}, {}, {"chdir \\jokes"},
                  ErrorNumber::PathNotFound, u"\\"},
        LaunchRow{"JokesProgramMissingAfterTheFolderChanged", jokes, {}, {u"progman.exe"},
                  {"chdir \\jokes", "getcwd", "start progman.exe E:\\jokes\\jokes.hlp [in \\jokes]"},
                  ErrorNumber::FileNotFound, u"\\jokes"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace discmenu
