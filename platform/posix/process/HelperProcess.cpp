#include "platform/posix/process/HelperProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/posix/process/Spawn.h"

namespace discmenu {

namespace {

// A helper's time limit (Command::limit, milliseconds) is counted on the
// steady clock, which no change of the wall clock moves: it neither kills a
// helper early nor lets one run on past it.
using Clock = std::chrono::steady_clock;

// Reads both pipes until each has ended or the deadline has passed; false
// at the deadline. The descriptors are closed either way.
bool readToTheEnd(int out, int err, std::string& output, std::string& errors, Clock::time_point deadline) {
    pollfd pipes[2] = {{.fd = out, .events = POLLIN, .revents = 0}, {.fd = err, .events = POLLIN, .revents = 0}};
    std::string* into[2] = {&output, &errors};
    bool ended = true;
    while (pipes[0].fd >= 0 || pipes[1].fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            ended = false;
            break;
        }
        if (::poll(pipes, 2, static_cast<int>(std::min<long long>(left.count(), 1 << 30))) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t got = ::read(pipes[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                into[i]->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                ::close(pipes[i].fd);
                pipes[i].fd = -1;  // poll skips a negative descriptor
            }
        }
    }
    for (const pollfd& pipe : pipes)
        if (pipe.fd >= 0) ::close(pipe.fd);
    return ended;
}

// Waits for `pid` until the deadline; its wait status, or nothing at the deadline.
std::optional<int> waitUntil(pid_t pid, Clock::time_point deadline) {
    for (;;) {
        int status = 0;
        // With WNOHANG the call returns 0 while the child still runs, which leads to the short
        // sleep below.
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) return status;
        if (ended < 0 && errno != EINTR) return std::nullopt;
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace

HelperOutcome runHelper(const HelperCommand& command) {
    HelperOutcome outcome;
    int out[2] = {-1, -1}, err[2] = {-1, -1};
    const auto closeAll = [&] {
        for (int fd : {out[0], out[1], err[0], err[1]})
            if (fd >= 0) ::close(fd);
    };
    if (command.readOutput && (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)) {
        outcome.startError = errno;
        closeAll();
        return outcome;
    }
    Invocation invocation{.executable = command.program, .arguments = {command.program}};
    invocation.arguments.insert(invocation.arguments.end(), command.arguments.begin(), command.arguments.end());
    invocation.quiet = !command.readOutput;
    invocation.output = out[1];
    invocation.errors = err[1];
    invocation.niceness = command.niceness;
    const SpawnResult started = startAsChild(invocation, command.environment);
    for (int* end : {&out[1], &err[1]}) {
        if (*end >= 0) ::close(*end);
        *end = -1;
    }
    if (started.error != 0) {
        closeAll();
        outcome.startError = started.error;
        return outcome;
    }
    const Clock::time_point deadline =
        command.limit.count() > 0 ? Clock::now() + command.limit : Clock::time_point::max();
    std::optional<int> status;
    const bool read = !command.readOutput || readToTheEnd(out[0], err[0], outcome.output, outcome.errors, deadline);
    if (read) status = waitUntil(started.pid, deadline);
    if (!status) {
        outcome.timedOut = true;
        if (command.readOutput) ::kill(-started.pid, SIGKILL);
        else ::kill(started.pid, SIGTERM);
        int ignored = 0;
        while (::waitpid(started.pid, &ignored, 0) < 0 && errno == EINTR) {
        }
        return outcome;
    }
    if (WIFEXITED(*status)) outcome.exitStatus = WEXITSTATUS(*status);
    return outcome;
}

}  // namespace discmenu
