#pragma once
// A Windows program's start under wine takes from a tenth of a second to
// many seconds (wine's own start, a new prefix's set-up) before the program
// runs, and the desktop shows no window meanwhile; a second click on the
// same entry would start a second copy. This remembers each start until its
// process has become the program: wine names the process after the Windows
// program ("SHOW.EXE") once that runs, and until then it is the menu's
// helper for the steps before the program (WineStartCommand.h), wine's
// loader or its preloader.

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace discmenu {

class StartsUnderWay {
public:
    // Remembers that `pid` is starting what `key` names (the program and its
    // arguments), while the process's name is one of `starters` (as
    // /proc/<pid>/comm gives it: at most 15 bytes, see starterNames).
    void started(std::string key, pid_t pid, std::vector<std::string> starters);

    // The process of the start of `key` while it is still getting the
    // program going: alive and still named as one of its starters. A start
    // that has become the program, or ended, is forgotten.
    std::optional<pid_t> underWay(const std::string& key);

private:
    struct Start {
        pid_t pid;
        std::vector<std::string> starters;
    };
    std::map<std::string, Start> m_starts;
};

// The name of a live process (/proc/<pid>/stat): nothing for one that has
// ended, a zombie included (the menu's starts are adopted by init, so the
// menu cannot reap them).
std::optional<std::string> liveProcessName(pid_t pid);

// The names that the process of a start under wine bears before it becomes
// the program: `loader`'s own file name and its preloader's ("wine64" and
// "wine64-preloader"), and the helper's where there is one, each cut to the
// kernel's 15 bytes.
std::vector<std::string> starterNames(const std::string& loader,
                                      const std::optional<std::filesystem::path>& helper = std::nullopt);

}  // namespace discmenu
