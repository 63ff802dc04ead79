// A start under wine is under way while its process is still the shell of
// the start's script, wine's loader or its preloader, and no longer once it
// has become the program or has ended. Real processes: a shell that waits
// for a file and then becomes `sleep`, or ends.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>

#include "tests/support/Poll.h"
#include "tests/support/Process.h"
#include "tests/support/ScratchFolder.h"
#include "platform/posix/process/Spawn.h"
#include "platform/posix/wine/StartsUnderWay.h"

namespace discmenu {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A detached shell that waits until `go` exists, then runs `then`: it stands
// for the helper that takes the steps before the program.
pid_t waitingShell(const fs::path& go, const std::string& then) {
    Invocation shell;
    shell.executable = "/bin/sh";
    shell.arguments = {"/bin/sh", "-c", "while [ ! -e \"$0\" ]; do sleep 0.01; done; " + then, go.string()};
    shell.quiet = true;
    const SpawnResult started = startDetached(shell, e2e::currentEnvironmentEntries());
    EXPECT_EQ(started.error, 0);
    return started.pid;
}

// Whether the start of `key` stops being under way.
bool stopsBeingUnderWay(StartsUnderWay& starts, const std::string& key) {
    return testing::pollUntil([&] { return !starts.underWay(key); });
}

TEST(StartsUnderWay, UntilTheProcessBecomesTheProgramOrEnds) {
    const testing::ScratchFolder scratch("discmenu-starts");
    const pid_t becomes = waitingShell(scratch.path() / "go", "exec sleep 30");
    const pid_t ends = waitingShell(scratch.path() / "go", "exit 0");
    StartsUnderWay starts;
    starts.started("SHOW.EXE", becomes, starterNames("/usr/lib/wine/wine64", fs::path("/bin/sh")));
    starts.started("SETUP.EXE", ends, starterNames("/usr/lib/wine/wine64", fs::path("/bin/sh")));

    EXPECT_EQ(starts.underWay("SHOW.EXE"), becomes);
    EXPECT_EQ(starts.underWay("SETUP.EXE"), ends);
    EXPECT_EQ(starts.underWay("PLAYER.EXE"), std::nullopt) << "never started";

    std::ofstream(scratch.path() / "go") << "";
    EXPECT_TRUE(stopsBeingUnderWay(starts, "SHOW.EXE")) << "the start became `sleep` and still counts";
    EXPECT_TRUE(stopsBeingUnderWay(starts, "SETUP.EXE")) << "the start ended and still counts";
    ::kill(becomes, SIGKILL);
}

TEST(StartsUnderWay, StarterNamesAreCutAsTheKernelCutsThem) {
    EXPECT_EQ(starterNames("/usr/lib/wine/wine64", fs::path("/usr/libexec/discmenu/discmenu-wine-start")),
              (std::vector<std::string>{"wine64", "wine64-preloade", "discmenu-wine-s"}));
}

}  // namespace
}  // namespace discmenu
