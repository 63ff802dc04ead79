#pragma once
// Watches a start that is the menu's own child (startAsChild, Spawn.h) on a
// thread of its own until the process ends, and reaps it. A start fails
// when its process ends with a failure (a non-zero status or a signal)
// while it still bears one of its starters' names: before the program
// itself ran (wine names the process after the Windows program once that
// runs). A program that ends with a failure of its own is its business.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace discmenu {

// `starters`: the names (as /proc/<pid>/comm gives them) of the process
// before the program runs. onFailed runs on the watcher's thread, once, for
// a start that failed; it must not touch what the menu's thread owns
// without a lock. The watcher holds nothing of the caller's beyond it.
void watchStart(pid_t child, std::vector<std::string> starters, std::function<void()> onFailed);

}  // namespace discmenu
