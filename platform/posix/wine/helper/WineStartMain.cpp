// discmenu-wine-start: the menu's helper for the steps of a start under wine
// that run after the click has returned, and of the warm-up (WineSteps.h,
// WineStartCommand.h). It runs each step as a process of its own that it
// waits for by its pid, takes the next step from the table by the step's
// exit status, and ends by becoming the program (or wineboot), so that the
// menu holds the program's pid from the start. The warm-up holds the write
// end of a pipe from the menu as its descriptor 3 until its steps are done:
// clicks that wait for its mark wait for that end, and through it the
// warm-up learns whether the menu has ended. The steps that end wine get,
// as their descriptor 3, the process whose end they wait for first.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/posix/process/HelperProcess.h"
#include "platform/posix/wine/WineStartCommand.h"

namespace {

using namespace discmenu;
using namespace discmenu::winesteps;
// The steps' limits (seconds) are counted on the steady clock, which no
// change of the wall clock moves.
using Clock = std::chrono::steady_clock;

// The niceness of the warm-up's work beside the menu's opening.
constexpr int kLowPriority = 10;

std::vector<char*> argvOf(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    return argv;
}

[[noreturn]] void become(const std::vector<std::string>& words, bool lowPriority) {
    if (lowPriority) ::setpriority(PRIO_PROCESS, 0, kLowPriority);
    const std::vector<char*> argv = argvOf(words);
    ::execv(argv[0], argv.data());
    std::fprintf(stderr, "discmenu-wine-start: cannot run %s: %s\n", argv[0], std::strerror(errno));
    ::_exit(127);
}

// Runs `words` with its output on /dev/null and waits for its end, for at
// most `limit` where that is not 0 (then it is ended, as by `timeout`).
// Whether it ended with status 0.
bool runToEnd(const std::vector<std::string>& words, std::chrono::seconds limit, bool lowPriority) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
    const HelperOutcome outcome = runHelper({.program = words.front(),
                                             .arguments = {words.begin() + 1, words.end()},
                                             .environment = std::move(environment),
                                             .limit = limit,
                                             .readOutput = false,
                                             .niceness = lowPriority ? kLowPriority : 0});
    return outcome.exitStatus == 0;
}

// Waits until what our descriptor 3 stands for has reached its end: every
// copy of the warm-up's write end is closed (the pipe's read end), or the
// process has ended (a pidfd, which becomes readable then and cannot be
// read). Returns at once where no descriptor 3 was passed.
void awaitPassedEnd(std::chrono::seconds limit) {
    pollfd marked{.fd = kPassedEndDescriptor, .events = POLLIN, .revents = 0};
    const auto deadline = Clock::now() + limit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return;
        const int ready = ::poll(&marked, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || (marked.revents & (POLLHUP | POLLERR | POLLNVAL))) return;
        char byte;
        if (::read(kPassedEndDescriptor, &byte, 1) <= 0) return;
    }
}

// Whether the menu that started the warm-up still runs: it holds the read
// end of the warm-up's pipe (our descriptor 3) until it ends, and a click's
// helper that waits for the warm-up holds a copy too. With no reader left,
// poll reports an error on the write end. A warm-up started without the
// pipe goes on as if the menu ran.
bool menuStillRuns() {
    pollfd pipe{.fd = kPassedEndDescriptor, .events = POLLOUT, .revents = 0};
    while (::poll(&pipe, 1, 0) < 0)
        if (errno != EINTR) return true;
    return !(pipe.revents & POLLERR);
}

// The server that stays outlives its last program by ten minutes, so it
// must not outlive the menu that ends it: none is started once the menu has
// ended (a menu that started no Windows program ends wine as it ends, and
// its `wineserver -k` may have come before this step), and one that was
// started while the menu was ending is ended here.
bool startServerThatStays(const Row& row, const WineStartCommand& command) {
    if (!menuStillRuns()) return false;
    if (!runToEnd({command.server, "-p600"}, row.limit, row.lowPriority)) return false;
    if (menuStillRuns()) return true;
    runToEnd({command.server, "-k"}, row.limit, row.lowPriority);
    return false;
}

bool run(Step step, const Row& row, const WineStartCommand& command) {
    switch (step) {
    case Step::StartServerEndingWithLast: return runToEnd({command.server, "-p0"}, row.limit, row.lowPriority);
    case Step::Mark:
        runToEnd({command.loader, "reg", "add", "HKLM\\Software\\Wine\\Drives", "/v", command.drive, "/d", "cdrom", "/f"},
                 row.limit, row.lowPriority);
        return true;
    case Step::EndSetUpIfDone:
        if (std::filesystem::exists(command.prefix / ".update-timestamp"))
            runToEnd({command.server, "-k"}, row.limit, row.lowPriority);
        return true;
    case Step::EndWine: return runToEnd({command.server, "-k"}, row.limit, row.lowPriority);
    case Step::AwaitServerEnd: return runToEnd({command.server, "-w"}, row.limit, row.lowPriority);
    case Step::AwaitPassedEnd: awaitPassedEnd(row.limit); return true;
    case Step::StartServerThatStays: return startServerThatStays(row, command);
    case Step::RunProgram:
    case Step::RunWineboot:
    case Step::Stop: break;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const auto command = WineStartCommand::parse({argv, argv + argc});
    if (!command) {
        std::fprintf(stderr, "usage: %s <plan> <prefix> <server> <loader> <drive> [<program> [<argument>...]]\n",
                     kWineStartHelperName);
        return 2;
    }
    // The warm-up's pipe (or the process descriptor) is held by this process
    // only, not by the steps.
    ::fcntl(kPassedEndDescriptor, F_SETFD, FD_CLOEXEC);
    State state = firstState(command->plan);
    while (!isEnd(state.step)) {
        const Row row = *rowFor(state);
        state = run(state.step, row, *command) ? row.onSuccess : row.onFailure;
    }
    if (state.step == Step::RunProgram && !command->program.empty()) become(command->program, false);
    if (state.step == Step::RunWineboot) become({command->loader, "wineboot"}, false);
    return 0;
}
