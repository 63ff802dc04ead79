// discmenu-try-in-turn: offers a file to programs in turn until one takes
// it (TryInTurn.h). Each program runs in the helper's own current folder,
// with its environment and standard descriptors, and is waited for.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/posix/process/SearchPath.h"
#include "platform/posix/start/MissingPartNotice.h"
#include "platform/posix/start/TryInTurn.h"

extern char** environ;

namespace {

using discmenu::TryInTurnCommand;

// What became of one program: empty when it took the file.
std::string run(const TryInTurnCommand& command, const TryInTurnCommand::Program& program) {
    const std::vector<std::string> argv = command.argvOf(program);
    std::vector<char*> pointers;
    for (const std::string& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    const std::string name = std::filesystem::path(program.executable).filename().string();
    pid_t pid = -1;
    if (const int error = ::posix_spawn(&pid, program.executable.c_str(), nullptr, nullptr, pointers.data(), environ))
        return name + " could not start (" + std::strerror(error) + ")";
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return name + " could not be waited for (" + std::strerror(errno) + ")";
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    if (WIFEXITED(status)) return name + " ended with status " + std::to_string(WEXITSTATUS(status));
    return name + " was ended by signal " + std::to_string(WTERMSIG(status));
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
        const auto notice = discmenu::desktopNotification(*gdbus, "discmenu: the clip cannot be played", message);
        std::vector<char*> pointers;
        for (const std::string& argument : notice.arguments) pointers.push_back(const_cast<char*>(argument.c_str()));
        pointers.push_back(nullptr);
        // gdbus prints the notification's number; the user's terminal needs none of it.
        posix_spawn_file_actions_t quiet;
        ::posix_spawn_file_actions_init(&quiet);
        ::posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        ::posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int error = ::posix_spawn(&pid, notice.executable.c_str(), &quiet, nullptr, pointers.data(), environ);
        ::posix_spawn_file_actions_destroy(&quiet);
        if (error == 0) {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
    }
    return 2;
}
