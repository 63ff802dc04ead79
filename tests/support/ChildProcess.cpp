/*
 * Forks a child whose output and error streams go into two pipes, and drains both with poll()
 * until they end or the time runs out. It then reaps the child under the same time limit and turns
 * its wait status into one number. Both pipes are read side by side because a child blocked on a
 * full one would never get to finish the other.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace discmenu::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Between fork and exec only async-signal-safe calls; setenv is not, but the
// test process is single-threaded when it starts children.
[[noreturn]] void becomeChild(const Command& command, int outWrite, int errWrite) {
    ::dup2(outWrite, STDOUT_FILENO);
    ::dup2(errWrite, STDERR_FILENO);
    if (!command.workingDirectory.empty() && ::chdir(command.workingDirectory.c_str()) != 0) {
        // The error stream is already the pipe, so this text ends up in Outcome::err. It is also
        // unbuffered, so nothing is lost when _exit() skips the flushing.
        std::fprintf(stderr, "cannot enter %s: %s\n", command.workingDirectory.c_str(),
                     std::strerror(errno));
        ::_exit(127);
    }
    for (const auto& [name, value] : command.environment) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    // The pointers refer to the strings in command.argv, which outlive the call; execvp() wants
    // them without const but does not write to them.
    for (const std::string& argument : command.argv) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    // Reached only when execvp() failed, since on success it does not return.
    std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(errno));
    ::_exit(127);
}

}  // namespace

Outcome run(const Command& command) {
    Outcome outcome;
    std::array<int, 2> outPipe{}, errPipe{};
    // Close-on-exec keeps these descriptors out of the started program. The copies that dup2()
    // makes do not carry the flag, so its two streams stay open.
    if (::pipe2(outPipe.data(), O_CLOEXEC) != 0 || ::pipe2(errPipe.data(), O_CLOEXEC) != 0) {
        outcome.err = std::string("pipe: ") + std::strerror(errno);
        return outcome;
    }
    const Clock::time_point start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) becomeChild(command, outPipe[1], errPipe[1]);
    ::close(outPipe[1]);
    ::close(errPipe[1]);

    std::array<pollfd, 2> streams{{{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}}};
    std::array<std::string*, 2> sinks{&outcome.out, &outcome.err};
    // After a failed fork child is -1: nothing is read or waited for, and exitStatus keeps its
    // initial -1.
    int open = child > 0 ? 2 : 0;
    while (open > 0) {
        const auto left = command.timeLimit - (Clock::now() - start);
        const auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
        // The cast drops fractions, so 0.4 ms left already counts as expired. The killed child is
        // reaped by the waitpid() loop further down.
        if (waitMs <= 0) {
            outcome.timedOut = true;
            ::kill(child, SIGKILL);
            break;
        }
        if (::poll(streams.data(), streams.size(), static_cast<int>(waitMs)) < 0 && errno != EINTR)
            break;
        for (std::size_t i = 0; i < streams.size(); ++i) {
            // Tests for more than POLLIN, because a closed pipe with no data left may report only
            // a hang-up, and the read is what discovers the end.
            if (streams[i].fd < 0 || streams[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t got = ::read(streams[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            } else {
                // End of file or a read error. poll() ignores negative descriptors, so the entry
                // can stay in the array and sinks keeps the same index.
                streams[i].fd = -1;
                --open;
            }
        }
    }
    ::close(outPipe[0]);
    ::close(errPipe[0]);

    // A child may close its output and run on: it gets the rest of its time.
    int status = 0;
    while (child > 0 && ::waitpid(child, &status, WNOHANG) == 0) {
        if (Clock::now() - start >= command.timeLimit) {
            outcome.timedOut = true;
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        ::usleep(10'000);
    }
    // A child killed at the time limit by SIGKILL, which is signal 9, gives 128 + 9 = 137.
    if (child > 0)
        outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    return outcome;
}

long ownSessionId() { return static_cast<long>(::getsid(0)); }

}  // namespace discmenu::testing
