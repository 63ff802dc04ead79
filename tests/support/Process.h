#pragma once
// A program started for a whole-program test and left running while the
// test drives it: argv as given (no shell), in a chosen folder, with a
// chosen environment, its standard output and error going to files. The
// test waits for it with a time limit; whatever still runs when the object
// goes away is killed, so no test leaves a process behind.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace discmenu::e2e {

// The environment of a started program, by name.
using Environment = std::map<std::string, std::string>;

// This process's own environment.
Environment currentEnvironment();

// The same as "NAME=value" entries, as a started program is given them.
std::vector<std::string> currentEnvironmentEntries();

struct ProcessOptions {
    std::vector<std::string> argv;            // argv[0] is a path, not looked up
    std::filesystem::path workingDirectory;   // must exist
    Environment environment;                  // the whole environment, nothing inherited
    std::filesystem::path outputFolder;       // stdout.txt and stderr.txt go here
};

// How a program ended.
struct ExitStatus {
    enum class Kind { Exited, Signalled } kind;
    int code;  // the exit code, or the signal number

    bool exitedWith(int status) const { return kind == Kind::Exited && code == status; }
};

std::string describe(const std::optional<ExitStatus>& status);

class Process {
public:
    // Throws std::runtime_error naming the program and the reason when it
    // cannot be started.
    explicit Process(const ProcessOptions& options);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return m_pid; }

    // The exit status once the program has ended; nothing while it runs or
    // when it has not ended within `limit`.
    std::optional<ExitStatus> waitFor(std::chrono::milliseconds limit);
    bool running();

    // SIGKILL and reap; does nothing once it has ended.
    void kill();

    std::string standardError() const;
    std::string standardOutput() const;

private:
    pid_t m_pid = -1;
    std::optional<ExitStatus> m_status;
    std::filesystem::path m_outputFolder;
};

}  // namespace discmenu::e2e
