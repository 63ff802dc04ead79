#include "platform/posix/start/StartWatch.h"

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <thread>

namespace discmenu {

namespace {

// The name of a process, also of one that has ended and is not reaped yet
// (a zombie keeps its name): "<pid> (<name>) <state> ...".
std::string nameOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto open = line.find('(');
    const auto close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return {};
    return line.substr(open + 1, close - open - 1);
}

}  // namespace

void watchStart(pid_t child, std::vector<std::string> starters, std::function<void()> onFailed) {
    std::thread([child, starters = std::move(starters), onFailed = std::move(onFailed)] {
        // Waits for the end without reaping, so that the name it ended
        // under can still be read.
        siginfo_t ended{};
        while (::waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT) != 0)
            if (errno != EINTR) return;
        const bool failed = ended.si_code != CLD_EXITED || ended.si_status != 0;
        const bool starting = std::find(starters.begin(), starters.end(), nameOf(child)) != starters.end();
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
        if (failed && starting) onFailed();
    }).detach();
}

}  // namespace discmenu
