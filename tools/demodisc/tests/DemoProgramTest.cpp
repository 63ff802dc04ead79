// The demo program as the menu meets it on the disc: started by its path in
// its folder, it appends one start record of what it found at its start
// and, told to, exits at once; else it shows a window under the program's
// name that closes by itself.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "tests/support/ChildProcess.h"
#include "tests/support/menu/DiscLayout.h"
#include "tests/support/ScratchFolder.h"
#include "tools/demodisc/record/StartLog.h"
#include "tools/demodisc/record/Variables.h"
#include "tools/demodisc/tests/TestPaths.h"

namespace discmenu::demo::testing {
namespace {

using discmenu::testing::Outcome;
using discmenu::testing::ScratchFolder;
using discmenu::testing::ownSessionId;
using discmenu::testing::run;

namespace fs = std::filesystem;

long long steadyNowNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// The descriptors a child of this process starts with: those open here
// without close-on-exec, and the two output pipes that run() puts on 1 and 2.
std::set<int> descriptorsAChildInherits() {
    std::set<int> inherited{STDOUT_FILENO, STDERR_FILENO};
    DIR* listing = ::opendir("/proc/self/fd");
    while (const dirent* entry = ::readdir(listing)) {
        const int fd = std::atoi(entry->d_name);
        if (entry->d_name[0] == '.' || fd == ::dirfd(listing)) continue;
        if ((::fcntl(fd, F_GETFD) & FD_CLOEXEC) == 0) inherited.insert(fd);
    }
    ::closedir(listing);
    return inherited;
}

class DemoProgram : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(testDiscIsLaidOut()); }

    // The program of the disc that the menu names menuPath, started in its
    // own folder as the menu does, recording into the scratch folder's log.
    Outcome start(std::string_view menuPath, std::vector<std::string> arguments,
                  std::vector<std::pair<std::string, std::string>> environment) {
        const auto program = findIgnoringCase(kTestDisc, menuPath);
        if (!program) {
            ADD_FAILURE() << menuPath << " is not on " << kTestDisc;
            return {};
        }
        arguments.insert(arguments.begin(), program->string());
        environment.emplace_back(kRecordVariable, m_log.string());
        return run({.argv = arguments,
                    .workingDirectory = program->parent_path(),
                    .environment = environment});
    }

    ScratchFolder m_scratch;
    const fs::path m_log = m_scratch.path() / "starts.log";
};

const std::pair<std::string, std::string> kExitAtOnce{kExitVariable, "1"};

TEST_F(DemoProgram, RecordsItsPathFolderArgumentsSessionAndDescriptors) {
    // A descriptor left open across exec, as a careless starter would leave it.
    const int leaked = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(leaked, 0);
    const std::set<int> inherited = descriptorsAChildInherits();
    const std::vector<std::string> arguments{"\\cat\\sp\\xmas.qt", "two words", "tab\there", "100%",
                                             ""};
    const long long before = steadyNowNs();
    const Outcome outcome = start("\\picture\\ads\\show.exe", arguments, {kExitAtOnce});
    const long long after = steadyNowNs();
    ::close(leaked);

    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    const std::vector<StartRecord> records = readStartLog(m_log);
    ASSERT_EQ(records.size(), 1u);
    const StartRecord& record = records.front();
    const fs::path program = fs::canonical(kTestDisc / "PICTURE/ADS/SHOW.EXE");
    EXPECT_EQ(record.program, program.string());
    EXPECT_EQ(record.cwd, fs::canonical(kTestDisc / "PICTURE/ADS").string());
    ASSERT_FALSE(record.argv.empty());
    EXPECT_TRUE(fs::equivalent(record.argv.front(), program)) << record.argv.front();
    EXPECT_EQ(record.arguments(), arguments);
    EXPECT_EQ(record.parent, ::getpid());
    EXPECT_EQ(record.session, ownSessionId());
    // Neither the log it appends to nor the listing it reads the list from.
    EXPECT_EQ(std::set<int>(record.descriptors.begin(), record.descriptors.end()), inherited);
    EXPECT_TRUE(inherited.contains(leaked));
    EXPECT_EQ(record.standardInput, StandardInput::DevNull);
    // The clock that every process shares, read while it ran.
    EXPECT_GE(record.startedNs, before);
    EXPECT_LE(record.startedNs, after);
}

// The startup id and the watched variables that are set, with their values
// as they are; a watched variable that is not set is not in the record.
TEST_F(DemoProgram, RecordsTheStartupIdAndTheWatchedVariables) {
    const Outcome outcome = start("\\mpeg\\setup.exe", {},
                                  {kExitAtOnce,
                                   {"DESKTOP_STARTUP_ID", "discmenu-1_TIME42"},
                                   {kWatchVariable, "DEMO_SET,,DEMO_NOT_SET,DEMO_EMPTY"},
                                   {"DEMO_SET", "a=b\tc"},
                                   {"DEMO_EMPTY", ""}});
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    const std::vector<StartRecord> records = readStartLog(m_log);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].startupId, "discmenu-1_TIME42");
    EXPECT_EQ(records[0].watched, (std::map<std::string, std::string>{{"DEMO_SET", "a=b\tc"}, {"DEMO_EMPTY", ""}}));
}

TEST_F(DemoProgram, AppendsOneLineForEachStart) {
    ASSERT_EQ(start("\\audio\\anm\\tandrel.exe", {}, {kExitAtOnce}).exitStatus, 0);
    ASSERT_EQ(start("\\mpeg\\setup.exe", {"first"}, {kExitAtOnce}).exitStatus, 0);
    const std::vector<StartRecord> records = readStartLog(m_log);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].program, fs::canonical(kTestDisc / "audio/anm/Tandrel.exe").string());
    EXPECT_TRUE(records[0].arguments().empty());
    EXPECT_EQ(records[1].program, fs::canonical(kTestDisc / "MPEG/SETUP.EXE").string());
    EXPECT_EQ(records[1].arguments(), std::vector<std::string>{"first"});
}

TEST_F(DemoProgram, NamesTheLogItCannotWrite) {
    const fs::path unwritable = m_scratch.path() / "no such folder" / "starts.log";
    const Outcome outcome =
        run({.argv = {kDemoProgram.string()},
             .environment = {{kRecordVariable, unwritable.string()}, kExitAtOnce}});
    EXPECT_EQ(outcome.exitStatus, 2);
    EXPECT_NE(outcome.err.find(unwritable.string()), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("No such file or directory"), std::string::npos) << outcome.err;
}

// A window time of whole seconds, at least 1; a delay before recording of
// whole milliseconds, 0 or more. Whatever else is given is refused by name.
TEST_F(DemoProgram, RejectsTimesThatAreNotWholeNumbers) {
    const struct {
        const char* variable;
        std::vector<const char*> settings;
    } rows[] = {{kCloseAfterVariable, {"0", "-3", "abc", "5s", "1.5"}},
                {kDelayVariable, {"-1", "abc", "5ms", "1.5", " 5"}}};
    for (const auto& row : rows) {
        for (const char* setting : row.settings) {
            const Outcome outcome = run({.argv = {kDemoProgram.string()},
                                         .environment = {{kRecordVariable, m_log.string()},
                                                         {row.variable, setting},
                                                         {"QT_QPA_PLATFORM", "offscreen"}},
                                         .timeLimit = std::chrono::seconds(10)});
            EXPECT_EQ(outcome.exitStatus, 2) << row.variable << "=" << setting;
            EXPECT_NE(outcome.err.find(row.variable), std::string::npos) << outcome.err;
        }
    }
}

TEST_F(DemoProgram, ClosesItsWindowByItself) {
    const Outcome outcome =
        start("\\cat\\st\\show.exe", {},
              {{kCloseAfterVariable, "1"}, {"QT_QPA_PLATFORM", "offscreen"}});
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_GE(outcome.elapsed, std::chrono::seconds(1));
    EXPECT_EQ(readStartLog(m_log).size(), 1u);
}

TEST_F(DemoProgram, ShowsAWindowTitledWithTheProgramsNameInLowerCase) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "DISPLAY is not set: no X server";
    // The program runs in the background while xdotool looks for its window
    // by process id and exact title; the script's status is the program's,
    // or 99 when no such window was mapped.
    const auto program = findIgnoringCase(kTestDisc, "\\picture\\ads\\true\\show.exe");
    ASSERT_TRUE(program.has_value());
    const char* script = R"(
        "$1" & pid=$!
        for attempt in $(seq 100); do
            if xdotool search --all --onlyvisible --pid "$pid" --name '^show\.exe$' >/dev/null; then
                wait "$pid"; exit $?
            fi
            sleep 0.1
        done
        kill "$pid"; exit 99)";
    const Outcome outcome = run({.argv = {"bash", "-c", script, "bash", program->string()},
                                 .environment = {{kCloseAfterVariable, "2"}}});
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_GE(outcome.elapsed, std::chrono::seconds(2));
}

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The tests above run some of the copies; every copy is the same file, so
// every one runs alike.
TEST_F(DemoProgram, StandsInForEveryProgramOfTheDiscAndBesideIt) {
    const std::string reference = contentsOf(kTestBin / "mplayer.exe");
    // The menu hands a file that begins with "MZ" to wine; this one runs as it is.
    ASSERT_TRUE(reference.starts_with("\x7F" "ELF"));
    for (const LayoutRow& row : discLayout()) {
        if (row.kind != EntryKind::Program && row.kind != EntryKind::System) continue;
        const fs::path program = (row.kind == EntryKind::System ? kTestBin : kTestDisc) / row.discPath;
        SCOPED_TRACE(program);
        EXPECT_TRUE(contentsOf(program) == reference);
        const fs::perms perms = fs::status(program).permissions();
        EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none);
        EXPECT_NE(perms & fs::perms::others_exec, fs::perms::none);
    }
}

}  // namespace
}  // namespace discmenu::demo::testing
