#include "platform/posix/process/HelperProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace discmenu {

namespace {

// A helper's time limit (Command::limit, milliseconds) is counted on the
// steady clock, which no change of the wall clock moves: it neither kills a
// helper early nor lets one run on past it.
using Clock = std::chrono::steady_clock;

std::vector<char*> pointersTo(const std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (const std::string& word : words) pointers.push_back(const_cast<char*>(word.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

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
        if (::poll(pipes, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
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
    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        outcome.startError = errno;
        return outcome;
    }
    if (::pipe2(err, O_CLOEXEC) != 0) {
        outcome.startError = errno;
        ::close(out[0]);
        ::close(out[1]);
        return outcome;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group of its own, so that a helper past its limit goes with its children.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<std::string> argv{command.program};
    argv.insert(argv.end(), command.arguments.begin(), command.arguments.end());
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, command.program.c_str(), &actions, &attributes,
                                     pointersTo(argv).data(), pointersTo(command.environment).data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    if (failed != 0) {
        ::close(out[0]);
        ::close(err[0]);
        outcome.startError = failed;
        return outcome;
    }
    const Clock::time_point deadline = Clock::now() + command.limit;
    std::optional<int> status;
    if (readToTheEnd(out[0], err[0], outcome.output, outcome.errors, deadline)) status = waitUntil(pid, deadline);
    if (!status) {
        outcome.timedOut = true;
        ::kill(-pid, SIGKILL);
        int ignored = 0;
        while (::waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
        }
        return outcome;
    }
    if (WIFEXITED(*status)) outcome.exitStatus = WEXITSTATUS(*status);
    return outcome;
}

}  // namespace discmenu
