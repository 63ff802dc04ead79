#include "platform/posix/process/Spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

// The children borrow the menu's memory until they execute or exit
// (vfork). Under AddressSanitizer they get a copy instead (fork): its
// bookkeeping in the child would write into the menu's memory.
#if defined(__SANITIZE_ADDRESS__)
#define DISCMENU_START_CHILD ::fork
#else
#define DISCMENU_START_CHILD ::vfork
#endif

namespace discmenu {

namespace {

// What travels back through the pipe; each message is written whole in one
// write of less than PIPE_BUF bytes, so messages never interleave.
enum class Report : int { Started = 1, Failed = 2 };
struct Message {
    Report report;
    int value;  // the program's pid for Started, errno for Failed
};

// The argument and environment arrays for execve, built before forking
// because the children may only make async-signal-safe calls.
struct Prepared {
    const char* executable;
    std::vector<char*> argv;
    std::vector<char*> envp;
    int highestDescriptor;  // for marking descriptors when close_range is missing
    bool quiet;             // standard output and error to /dev/null as well
    int output;             // becomes standard output; -1 for none
    int errors;             // becomes standard error; -1 for none
    int passed;             // becomes the program's descriptor 3; -1 for none
    int niceness;
};

std::vector<char*> pointersTo(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (const std::string& text : strings) pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

int highestDescriptor() {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1 << 16;
    return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 1 << 20)) - 1;
}

void send(int pipe, Message message) {
    while (::write(pipe, &message, sizeof message) < 0 && errno == EINTR) {
    }
}

[[noreturn]] void fail(int pipe, int error) {
    send(pipe, {Report::Failed, error});
    ::_exit(127);
}

// Every descriptor above standard error is closed by execve.
void markCloseOnExec(int highest) {
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
    for (int fd = 3; fd <= highest; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// The program's own process; only async-signal-safe calls from here on,
// and no return: made by vfork, it runs on its parent's stack and in its
// memory until execve.
[[noreturn]] void runProgram(const Prepared& prepared, int pipe) {
    if (::setsid() < 0) fail(pipe, errno);
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &defaults, nullptr);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);

    const int null = ::open("/dev/null", prepared.quiet ? O_RDWR : O_RDONLY);
    if (null < 0) fail(pipe, errno);
    if (prepared.quiet && (::dup2(null, STDOUT_FILENO) < 0 || ::dup2(null, STDERR_FILENO) < 0))
        fail(pipe, errno);
    if (prepared.output >= 0 && ::dup2(prepared.output, STDOUT_FILENO) < 0) fail(pipe, errno);
    if (prepared.errors >= 0 && ::dup2(prepared.errors, STDERR_FILENO) < 0) fail(pipe, errno);
    if (prepared.niceness != 0) ::setpriority(PRIO_PROCESS, 0, prepared.niceness);
    if (null != STDIN_FILENO) {
        if (::dup2(null, STDIN_FILENO) < 0) fail(pipe, errno);
        if (null > STDERR_FILENO) ::close(null);
    }
    markCloseOnExec(prepared.highestDescriptor);
    if (prepared.passed >= 0) {
        const bool moved = prepared.passed == kPassedDescriptor
                               ? ::fcntl(kPassedDescriptor, F_SETFD, 0) == 0
                               : ::dup2(prepared.passed, kPassedDescriptor) == kPassedDescriptor;
        if (!moved) fail(pipe, errno);
    }
    ::execve(prepared.executable, prepared.argv.data(), prepared.envp.data());
    fail(pipe, errno);
}

// The intermediate process: starts the program and ends at once, so that
// the program is orphaned and never becomes the menu's zombie.
[[noreturn]] void runIntermediate(const Prepared& prepared, int pipe) {
    const pid_t program = DISCMENU_START_CHILD();
    if (program < 0) fail(pipe, errno);
    if (program == 0) runProgram(prepared, pipe);
    send(pipe, {Report::Started, static_cast<int>(program)});
    ::_exit(0);
}

// A pipe whose ends lie above standard error and the passed descriptor, so
// that putting /dev/null on standard input or the passed descriptor in place
// in the child cannot replace one of them.
bool openReportPipe(int ends[2]) {
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    for (int i = 0; i < 2; ++i) {
        if (ends[i] > kPassedDescriptor) continue;
        const int moved = ::fcntl(ends[i], F_DUPFD_CLOEXEC, kPassedDescriptor + 1);
        ::close(ends[i]);
        ends[i] = moved;
    }
    if (ends[0] >= 0 && ends[1] >= 0) return true;
    for (int i = 0; i < 2; ++i)
        if (ends[i] >= 0) ::close(ends[i]);
    return false;
}

// Reads messages until every copy of the write end is closed: the
// intermediate's when it exits, the program's when execve succeeds.
SpawnResult collect(int pipe) {
    SpawnResult result;
    Message message {};
    std::size_t filled = 0;
    for (;;) {
        const ssize_t count =
            ::read(pipe, reinterpret_cast<char*>(&message) + filled, sizeof message - filled);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        filled += static_cast<std::size_t>(count);
        if (filled < sizeof message) continue;
        filled = 0;
        if (message.report == Report::Started) result.pid = message.value;
        if (message.report == Report::Failed && result.error == 0) result.error = message.value;
    }
    if (result.error == 0 && result.pid < 0) result.error = ECHILD;  // the intermediate died early
    return result;
}

void reap(pid_t child) {
    // ECHILD: someone else reaped it already, or SIGCHLD is ignored.
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// The start itself: through an intermediate process (detached), or as the
// menu's child.
SpawnResult start(const Invocation& invocation, const std::vector<std::string>& environment, bool detached) {
    const Prepared prepared{.executable = invocation.executable.c_str(),
                            .argv = pointersTo(invocation.arguments),
                            .envp = pointersTo(environment),
                            .highestDescriptor = highestDescriptor(),
                            .quiet = invocation.quiet,
                            .output = invocation.output,
                            .errors = invocation.errors,
                            .passed = invocation.passedDescriptor,
                            .niceness = invocation.niceness};
    int ends[2];
    if (!openReportPipe(ends)) return SpawnResult{.pid = -1, .error = errno};

    // No signal handler of the menu may run in a child before execve.
    sigset_t all, previous;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t child = DISCMENU_START_CHILD();
    if (child == 0) {
        ::close(ends[0]);
        if (detached) runIntermediate(prepared, ends[1]);
        runProgram(prepared, ends[1]);
    }
    const int forkError = errno;
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ::close(ends[1]);
    if (child < 0) {
        ::close(ends[0]);
        return SpawnResult{.pid = -1, .error = forkError};
    }
    SpawnResult result = collect(ends[0]);
    ::close(ends[0]);
    if (detached) {
        reap(child);
        return result;
    }
    // The program itself was forked: a start that failed has exited.
    if (result.error == ECHILD) return SpawnResult{.pid = child, .error = 0};
    reap(child);
    return SpawnResult{.pid = -1, .error = result.error};
}

}  // namespace

SpawnResult startDetached(const Invocation& invocation, const std::vector<std::string>& environment) {
    return start(invocation, environment, true);
}

SpawnResult startAsChild(const Invocation& invocation, const std::vector<std::string>& environment) {
    return start(invocation, environment, false);
}

}  // namespace discmenu
