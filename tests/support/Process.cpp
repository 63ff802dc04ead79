/*
 * Starts a program with posix_spawn, its input empty and its output going to two files, and
 * follows it by its pid until it is reaped. The constructor either leaves a running child or
 * throws. From then on waitFor, running and kill all work towards one stored exit status:
 * whichever of them reaps the child fills it, and after that none of them touches the pid again.
 * The output readers depend only on the files, so they work both during the run and after it.
 */
#include "tests/support/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace discmenu::e2e {

namespace {

using Clock = std::chrono::steady_clock;

std::string readWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ExitStatus decode(int status) {
    // The waits here do not ask for stopped children, so a status that is not a signal's is a
    // normal exit.
    if (WIFSIGNALED(status)) return {ExitStatus::Kind::Signalled, WTERMSIG(status)};
    return {ExitStatus::Kind::Exited, WEXITSTATUS(status)};
}

// Owns the file actions of posix_spawn for the length of one start.
class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&m_actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&m_actions); }
    posix_spawn_file_actions_t* get() { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

}  // namespace

Environment currentEnvironment() {
    Environment environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const auto equals = text.find('=');
        // Splits at the first '=', so "A=b=c" gives the name A and the value "b=c". An entry
        // without '=' is left out.
        if (equals != std::string::npos) environment[text.substr(0, equals)] = text.substr(equals + 1);
    }
    return environment;
}

std::vector<std::string> currentEnvironmentEntries() {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
    return entries;
}

std::string describe(const std::optional<ExitStatus>& status) {
    if (!status) return "still running";
    if (status->kind == ExitStatus::Kind::Signalled)
        return "killed by signal " + std::to_string(status->code) + " (" + strsignal(status->code) + ")";
    return "exit status " + std::to_string(status->code);
}

Process::Process(const ProcessOptions& options) : m_outputFolder(options.outputFolder) {
    if (options.argv.empty()) throw std::runtime_error("Process: no program given");
    std::filesystem::create_directories(m_outputFolder);
    const std::string out = (m_outputFolder / "stdout.txt").string();
    const std::string err = (m_outputFolder / "stderr.txt").string();

    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added. The change of folder comes after the opens,
    // so a relative output folder still means the one created above.
    posix_spawn_file_actions_addchdir_np(actions.get(), options.workingDirectory.c_str());

    std::vector<std::string> entries;
    for (const auto& [name, value] : options.environment) entries.push_back(name + "=" + value);
    std::vector<char*> envp;
    // Takes pointers only once `entries` is complete: a later push_back could move the strings and
    // leave the pointers dangling. Both pointer lists end in a null, which is how posix_spawn
    // finds their length.
    for (std::string& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = options.argv;
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    const int error = posix_spawn(&m_pid, argv[0], actions.get(), nullptr, argv.data(), envp.data());
    // posix_spawn returns its error number instead of setting errno.
    if (error != 0) {
        throw std::runtime_error("cannot start " + options.argv[0] + " in " +
                                 options.workingDirectory.string() + ": " + std::strerror(error));
    }
}

Process::~Process() { kill(); }

std::optional<ExitStatus> Process::waitFor(std::chrono::milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    while (!m_status) {
        int status = 0;
        // WNOHANG makes this return 0 while the child runs. The call comes before the look at the
        // clock, so even a limit of 0 asks once, which is what running() relies on.
        const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            m_status = decode(status);
        } else if (Clock::now() >= deadline) {
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    return m_status;
}

bool Process::running() { return !waitFor(std::chrono::milliseconds(0)); }

void Process::kill() {
    // A reaped pid may already belong to another process, and ::kill with -1 would signal every
    // process it may reach, so neither must get past this line.
    if (m_status || m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    // Blocks until the child is gone. If it ended by itself just before the signal, the status
    // stored is that of its own end.
    if (::waitpid(m_pid, &status, 0) == m_pid) m_status = decode(status);
}

std::string Process::standardError() const { return readWhole(m_outputFolder / "stderr.txt"); }
std::string Process::standardOutput() const { return readWhole(m_outputFolder / "stdout.txt"); }

}  // namespace discmenu::e2e
