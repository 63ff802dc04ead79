// The warm-up's steps, run for real by the menu's helper program, with a
// stand-in wine server and loader that log how they were called: the server
// that stays (ten minutes past its last program) is started only while the
// menu that started the warm-up still holds the read end of its pipe, and is
// ended again where the menu ended while it was starting. Else a menu ended
// during its opening could leave wine up for ten minutes. And the menu's end
// of that wine comes only once the warm-up has ended: a process of wine's
// that is still starting when its server is ended can wait for ever.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/process/ProcessEnd.h"
#include "platform/posix/process/Spawn.h"
#include "platform/posix/wine/WineStartCommand.h"
#include "tests/support/Poll.h"
#include "tests/support/Process.h"
#include "tests/support/ScratchFolder.h"

namespace discmenu {
namespace {

namespace fs = std::filesystem;
using testing::pollUntil;
using namespace std::chrono_literals;

// Starts the menu's helper on `command` as the menu starts it (Spawn.h),
// with `passed` as its descriptor 3 (-1 for none), as a child of the test;
// -1 where it could not be started.
pid_t startHelper(const WineStartCommand& command, int passed) {
    const Invocation helper{.executable = DISCMENU_WINE_START_HELPER,
                            .arguments = command.arguments(DISCMENU_WINE_START_HELPER),
                            .passedDescriptor = passed};
    const SpawnResult started = startAsChild(helper, e2e::currentEnvironmentEntries());
    return started.error == 0 ? started.pid : -1;
}

enum class MenuEnds { Never, BeforeTheWarmUp, WhileTheServerStarts };

struct EndRow {
    const char* name;
    MenuEnds menuEnds;
    const char* log;  // what the stand-ins were asked, in order
};

class WarmUpAtTheMenusEnd : public ::testing::TestWithParam<EndRow> {
protected:
    // A stand-in that appends "<name> <arguments>" to the log; the server,
    // asked to stay, waits for the test's "go" (at most 10 s) before it
    // returns, as a real one takes a moment to start.
    fs::path standIn(const std::string& name) {
        const fs::path path = folder.path() / name;
        std::ofstream(path) << "#!/bin/sh\n"
                               "here=$(dirname \"$0\")\n"
                               "echo \""
                            << name
                            << " $*\" >>\"$here/log\"\n"
                               "if [ \"$1\" = -p600 ]; then\n"
                               "  i=0\n"
                               "  while [ ! -e \"$here/go\" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done\n"
                               "fi\n";
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }

    std::string log() const {
        std::ifstream in(folder.path() / "log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testing::ScratchFolder folder{"discmenu-warm-up-end"};
};

TEST_P(WarmUpAtTheMenusEnd, StartsAServerThatStaysOnlyForAMenuThatRuns) {
    const EndRow& row = GetParam();
    const WineStartCommand command{.plan = winesteps::Plan::WarmUp,
                                   .prefix = folder.path() / "prefix",
                                   .server = standIn("server").string(),
                                   .loader = standIn("loader").string()};
    // The menu's side: the read end; the helper's descriptor 3: the write end.
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const int writeEnd = ends[1];
    int readEnd = ends[0];
    if (row.menuEnds == MenuEnds::BeforeTheWarmUp) {
        ::close(readEnd);
        readEnd = -1;
    }
    if (row.menuEnds != MenuEnds::WhileTheServerStarts) std::ofstream(folder.path() / "go");

    const pid_t helper = startHelper(command, writeEnd);
    ::close(writeEnd);
    ASSERT_GT(helper, 0) << DISCMENU_WINE_START_HELPER;

    if (row.menuEnds == MenuEnds::WhileTheServerStarts) {
        EXPECT_TRUE(pollUntil([&] { return log().find("server -p600") != std::string::npos; }, 10s));
        ::close(readEnd);
        readEnd = -1;
        std::ofstream(folder.path() / "go");
    }
    int status = 0;
    ASSERT_EQ(::waitpid(helper, &status, 0), helper);
    if (readEnd >= 0) ::close(readEnd);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(log(), row.log);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, WarmUpAtTheMenusEnd,
    ::testing::Values(EndRow{"MenuRuns", MenuEnds::Never, "server -p600\nloader wineboot\n"},
                      EndRow{"MenuEndedBeforeTheWarmUp", MenuEnds::BeforeTheWarmUp, ""},
                      EndRow{"MenuEndsWhileTheServerStarts", MenuEnds::WhileTheServerStarts,
                             "server -p600\nserver -k\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The menu's end of the warm-up's wine, run by the helper with a stand-in
// warm-up (a process that runs until the test lets it end) and a stand-in
// server that logs whether the warm-up was still running when it was asked
// to end wine.
struct WarmUpEndRow {
    const char* name;
    bool passesTheWarmUpsEnd;  // the menu had a descriptor for the warm-up's end
    const char* log;
};

class EndOfTheWarmUp : public ::testing::TestWithParam<WarmUpEndRow> {
protected:
    testing::ScratchFolder folder{"discmenu-warm-up-end"};
};

TEST_P(EndOfTheWarmUp, EndsWineOnceTheWarmUpHasEnded) {
    const WarmUpEndRow& row = GetParam();
    const fs::path here = folder.path();
    const fs::path server = here / "server";
    std::ofstream(server) << "#!/bin/sh\n"
                             "here=$(dirname \"$0\")\n"
                             "if [ -e \"$here/running\" ]; then state=running; else state=ended; fi\n"
                             "echo \"server $* while the warm-up $state\" >>\"$here/log\"\n";
    fs::permissions(server, fs::perms::owner_all);
    const Invocation warmUpStandIn{
        .executable = "/bin/sh",
        .arguments = {"/bin/sh", "-c", "cd \"$1\" && touch running && while [ ! -e go ]; do sleep 0.05; done; rm running",
                      "sh", here.string()}};
    const SpawnResult warmUp = startAsChild(warmUpStandIn, e2e::currentEnvironmentEntries());
    ASSERT_EQ(warmUp.error, 0);
    ASSERT_TRUE(pollUntil([&] { return fs::exists(here / "running"); }, 10s));
    ProcessEnd ended;
    if (row.passesTheWarmUpsEnd) {
        ended = ProcessEnd(warmUp.pid);
        ASSERT_GE(ended.descriptor(), 0) << "no process descriptor for the warm-up";
    }

    const WineStartCommand command{.plan = winesteps::Plan::EndWarmUp,
                                   .prefix = here / "prefix",
                                   .server = server.string(),
                                   .loader = "/bin/false"};
    const pid_t helper = startHelper(command, ended.descriptor());
    ASSERT_GT(helper, 0) << DISCMENU_WINE_START_HELPER;

    int status = 0;
    if (row.passesTheWarmUpsEnd) {
        // A helper that did not wait would have asked the server by now on
        // all but a very busy machine, where this test cannot tell.
        std::this_thread::sleep_for(300ms);
        std::ofstream(here / "go");
        ASSERT_EQ(::waitpid(helper, &status, 0), helper);
    } else {
        // With nothing to wait for, it ends wine while the warm-up runs.
        ASSERT_EQ(::waitpid(helper, &status, 0), helper);
        std::ofstream(here / "go");
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    int warmUpStatus = 0;
    ASSERT_EQ(::waitpid(warmUp.pid, &warmUpStatus, 0), warmUp.pid);
    std::ifstream in(here / "log");
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_EQ(log.str(), row.log);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EndOfTheWarmUp,
    ::testing::Values(WarmUpEndRow{"WaitsForTheWarmUp", true, "server -k while the warm-up ended\n"},
                      WarmUpEndRow{"WithoutADescriptorEndsAtOnce", false, "server -k while the warm-up running\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace discmenu
