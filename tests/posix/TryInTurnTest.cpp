// The helper that offers a clip to the media players in turn: which of them
// run, in which order and folder, with which arguments, and what is said
// when none plays it. The players are small scripts that write down their
// arguments and end as the row says.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/posix/start/TryInTurn.h"
#include "tests/support/Process.h"
#include "tests/support/ScratchFolder.h"

namespace discmenu {
namespace {

namespace fs = std::filesystem;

// How a stand-in player ends.
enum class Ends { Playing, Failing, Signalled, Missing };

// The name is both the script's file name in the scratch folder and the first word of the line it
// logs, so it must be unique within a row.
struct Player {
    const char* name;
    Ends ends;
};

// A player that is Missing, or that comes after one that played, has no line in expectedRuns.
// "{clip}" in a line stands for the clip's full path, known only once the scratch folder exists.
struct TurnRow {
    const char* name;
    std::vector<Player> players;
    std::vector<std::string> expectedRuns;  // "name ARGS" lines, in order
    int expectedStatus;
};

// A file that cannot be opened reads as empty text, so a log that no player wrote shows up as a
// mismatch in the comparison.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Missing leaves no file, though the command still lists its path. Playing adds nothing after the
// echo, so the script ends with the echo's status, 0.
void writePlayer(const fs::path& file, const Player& player, const fs::path& log) {
    if (player.ends == Ends::Missing) return;
    std::ofstream out(file);
    // The log is appended to, so its lines stand in the order of the runs. `$*` joins the
    // arguments with single spaces: an empty argument wrongly passed on would show as a double
    // space before the clip.
    out << "#!/bin/sh\necho \"" << player.name << " $* in $(pwd)\" >> '" << log.string() << "'\n";
    if (player.ends == Ends::Failing) out << "exit 2\n";
    if (player.ends == Ends::Signalled) out << "kill -TERM $$\n";
    // Linux refuses to execute a file that is still open for writing, so the script is closed
    // before anything can start it.
    out.close();
    ::chmod(file.c_str(), 0755);
}

class TryInTurn : public ::testing::TestWithParam<TurnRow> {};

TEST_P(TryInTurn, FailuresPassTheClipOnUntilOnePlaysIt) {
    const TurnRow& row = GetParam();
    testing::ScratchFolder scratch("try-in-turn");
    const fs::path disc = scratch.path() / "disc";
    fs::create_directories(disc);
    const fs::path log = scratch.path() / "runs.txt";
    // No file is made at this path; the players only write it down.
    TryInTurnCommand command{.hint = "a media player", .file = (disc / "XMAS.QT").string()};
    // The row's order is the order in which the helper is offered the programs, missing ones
    // included.
    for (const Player& player : row.players) {
        writePlayer(scratch.path() / player.name, player, log);
        // The second program takes a leading argument, as "gio open" does.
        command.programs.push_back({(scratch.path() / player.name).string(),
                                    command.programs.size() == 1 ? "open" : ""});
    }
    // No desktop notification reaches the user's session bus from a test.
    e2e::Environment environment = e2e::currentEnvironment();
    environment["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + (scratch.path() / "no-bus").string();
    e2e::Process helper({.argv = command.arguments(DISCMENU_TRY_IN_TURN_HELPER),
                         .workingDirectory = disc,
                         .environment = environment,
                         .outputFolder = scratch.path()});
    const auto status = helper.waitFor(std::chrono::seconds(30));
    ASSERT_TRUE(status) << "the helper did not end";
    EXPECT_TRUE(status->exitedWith(row.expectedStatus)) << e2e::describe(status);

    std::string expected;
    for (const std::string& run : row.expectedRuns) {
        std::string line = run;
        const auto at = line.find("{clip}");
        // 6 is the length of "{clip}": "opener open {clip}" becomes "opener open <disc>/XMAS.QT",
        // and the next line adds " in <disc>".
        if (at != std::string::npos) line.replace(at, 6, command.file);
        expected += line + " in " + disc.string() + "\n";
    }
    // Comparing the whole log also catches a player that ran after another had already played the
    // clip.
    EXPECT_EQ(readFile(log), expected);

    const std::string said = helper.standardError();
    // A clip that played leaves standard error empty, even when earlier players failed.
    if (row.expectedStatus == 0) {
        EXPECT_EQ(said, "");
    } else {
        EXPECT_NE(said.find("nothing here could play " + command.file), std::string::npos) << said;
        // "a media player" is the command's hint, carried through to the message.
        EXPECT_NE(said.find("install a media player"), std::string::npos) << said;
        for (const Player& player : row.players)
            EXPECT_NE(said.find(player.name), std::string::npos) << player.name << " is not named: " << said;
    }
}

// The leading "open" belongs to the second place in the list, not to the second run: in
// MissingPassesOn the opener runs first and still gets it. In FailingPassesOn gst-play could play
// but is never reached.
INSTANTIATE_TEST_SUITE_P(
    Rows, TryInTurn,
    ::testing::Values(
        TurnRow{"FirstPlays", {{"own-player", Ends::Playing}, {"opener", Ends::Playing}},
                {"own-player {clip}"}, 0},
        TurnRow{"FailingPassesOn",
                {{"own-player", Ends::Failing}, {"opener", Ends::Playing}, {"gst-play", Ends::Playing}},
                {"own-player {clip}", "opener open {clip}"}, 0},
        TurnRow{"MissingPassesOn", {{"own-player", Ends::Missing}, {"opener", Ends::Failing}, {"gst-play", Ends::Playing}},
                {"opener open {clip}", "gst-play {clip}"}, 0},
        TurnRow{"SignalPassesOn", {{"own-player", Ends::Signalled}, {"opener", Ends::Playing}},
                {"own-player {clip}", "opener open {clip}"}, 0},
        TurnRow{"NoneSaysWhatToInstall",
                {{"own-player", Ends::Failing}, {"opener", Ends::Failing}, {"gst-play", Ends::Missing}},
                {"own-player {clip}", "opener open {clip}"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TryInTurnCommandLine, ReadsBackWhatItWritesAndRefusesHalfAPair) {
    const TryInTurnCommand command{.hint = "h", .file = "/d/a b.qt", .programs = {{"/bin/p", ""}, {"/bin/gio", "open"}}};
    const auto parsed = TryInTurnCommand::parse(command.arguments("helper"));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->hint, "h");
    EXPECT_EQ(parsed->file, "/d/a b.qt");
    ASSERT_EQ(parsed->programs.size(), 2u);
    EXPECT_EQ(parsed->argvOf(parsed->programs[1]), (std::vector<std::string>{"/bin/gio", "open", "/d/a b.qt"}));
    // An empty leading argument is left out: two entries here, against three for gio.
    EXPECT_EQ(parsed->argvOf(parsed->programs[0]), (std::vector<std::string>{"/bin/p", "/d/a b.qt"}));
    // After the helper, hint and file come pairs of program and leading argument. Refused are a
    // program without its second half, a list with no pair, and a pair whose program is empty.
    EXPECT_FALSE(TryInTurnCommand::parse({"helper", "h", "f", "/bin/p"}));
    EXPECT_FALSE(TryInTurnCommand::parse({"helper", "h", "f"}));
    EXPECT_FALSE(TryInTurnCommand::parse({"helper", "h", "f", "", ""}));
}

}  // namespace
}  // namespace discmenu
