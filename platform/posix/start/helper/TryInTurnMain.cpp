// discmenu-try-in-turn: offers a file to programs in turn until one takes
// it (TryInTurn.h). Each program runs in the helper's own current folder,
// with its environment and standard descriptors, and is waited for.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/posix/process/SearchPath.h"
#include "platform/posix/process/Spawn.h"
#include "platform/posix/start/DesktopNotification.h"
#include "platform/posix/start/TryInTurn.h"

extern char** environ;

namespace {

using discmenu::TryInTurnCommand;

// The helper's own environment, as the menu handed it on, for each program.
std::vector<std::string> inheritedEnvironment() {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
    return entries;
}

// Starts `invocation` as this helper's child and waits for its end: the
// reason it failed, or empty when it ended with status 0.
std::string runToItsEnd(const discmenu::Invocation& invocation, const std::string& name) {
    const discmenu::SpawnResult started = discmenu::startAsChild(invocation, inheritedEnvironment());
    if (started.error != 0) return name + " could not start (" + std::strerror(started.error) + ")";
    int status = 0;
    while (::waitpid(started.pid, &status, 0) < 0) {
        if (errno != EINTR) return name + " could not be waited for (" + std::strerror(errno) + ")";
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    if (WIFEXITED(status)) return name + " ended with status " + std::to_string(WEXITSTATUS(status));
    return name + " was ended by signal " + std::to_string(WTERMSIG(status));
}

// What became of one program: empty when it took the file.
std::string run(const TryInTurnCommand& command, const TryInTurnCommand::Program& program) {
    discmenu::Invocation invocation;
    invocation.executable = program.executable;
    invocation.arguments = command.argvOf(program);
    return runToItsEnd(invocation, std::filesystem::path(program.executable).filename().string());
}

}  // namespace

int main(int argc, char** argv) {
    const auto command = TryInTurnCommand::parse(std::vector<std::string>(argv, argv + argc));
    if (!command) {
        std::fprintf(stderr, "%s: usage: %s HINT FILE PROGRAM LEADING [PROGRAM LEADING]...\n",
                     discmenu::kTryInTurnHelperName, discmenu::kTryInTurnHelperName);
        return 1;
    }
    std::string failures;
    for (const TryInTurnCommand::Program& program : command->programs) {
        const std::string failure = run(*command, program);
        if (failure.empty()) return 0;
        failures += (failures.empty() ? "" : "; ") + failure;
    }
    const std::string what = command->file.empty() ? std::string("it") : command->file;
    const std::string message = "discmenu: nothing here could play " + what + ": " + failures + ". To play it, install " +
                                command->hint + ".";
    std::fprintf(stderr, "%s\n", message.c_str());
    const char* path = std::getenv("PATH");
    if (const auto gdbus = discmenu::SearchPath(path ? path : "").find("gdbus")) {
        // A quiet invocation: gdbus prints the notification's number, which
        // the user's terminal needs none of.
        runToItsEnd(discmenu::desktopNotification(*gdbus, "discmenu: the clip cannot be played", message), "gdbus");
    }
    return 2;
}
