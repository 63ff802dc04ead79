/*
 * Runs one command to its end and turns whatever happens into an Outcome. run() lays the command's
 * variables over the test's own, resolves the program on the resulting PATH, starts it with its
 * output going to a scratch folder, and waits up to the time limit. A program that cannot be
 * started is reported through the exit status and error text, not as an exception.
 */
#include "tests/support/ChildProcess.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "tests/support/Process.h"
#include "tests/support/ScratchFolder.h"

namespace discmenu::testing {

namespace {

using Clock = std::chrono::steady_clock;

// argv[0] as execvp would find it: a name without '/' on PATH, the first
// executable file there; else as written (the start then says why not).
std::string programFor(const std::string& name, const e2e::Environment& environment) {
    if (name.find('/') != std::string::npos) return name;
    const auto path = environment.find("PATH");
    std::string_view folders = path != environment.end() ? std::string_view(path->second) : "/usr/bin:/bin";
    while (!folders.empty()) {
        const auto colon = folders.find(':');
        // Without a colon this takes the whole rest. "/a::/b" tries /a, then the current folder
        // for the empty part, then /b.
        const std::string_view folder = folders.substr(0, colon);
        const std::string candidate = std::string(folder.empty() ? "." : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    }
    return name;
}

}  // namespace

Outcome run(const Command& command) {
    Outcome outcome;
    e2e::Environment environment = e2e::currentEnvironment();
    for (const auto& [name, value] : command.environment) environment[name] = value;
    std::vector<std::string> argv = command.argv;
    // Looked up after the merge, so a PATH set by the command decides, and before the environment
    // is moved away below. The check matters because front() on an empty vector is undefined.
    if (!argv.empty()) argv.front() = programFor(argv.front(), environment);
    // Declared outside the try block so that it outlives the process writing into it and is still
    // there when the output is read.
    const ScratchFolder output("discmenu-run");
    const Clock::time_point start = Clock::now();
    try {
        e2e::Process process({.argv = std::move(argv),
                              .workingDirectory = command.workingDirectory.empty() ? std::filesystem::current_path()
                                                                                   : command.workingDirectory,
                              .environment = std::move(environment),
                              .outputFolder = output.path()});
        const std::optional<e2e::ExitStatus> status = process.waitFor(command.timeLimit);
        if (!status) {
            // exitStatus keeps its -1 here, and what the program wrote before it was killed is
            // still collected below.
            outcome.timedOut = true;
            process.kill();
        }
        if (status)
            outcome.exitStatus = status->kind == e2e::ExitStatus::Kind::Exited ? status->code : 128 + status->code;
        outcome.out = process.standardOutput();
        outcome.err = process.standardError();
    } catch (const std::runtime_error& error) {
        // As a shell says it: the program could not be started.
        outcome.exitStatus = 127;
        outcome.err = error.what();
    }
    // Set on every path, a failed start included; the PATH lookup comes before the clock starts
    // and is not counted.
    outcome.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    return outcome;
}

long ownSessionId() { return static_cast<long>(::getsid(0)); }

}  // namespace discmenu::testing
