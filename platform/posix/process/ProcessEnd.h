#pragma once
// A process's end as a descriptor that another process can wait on: a
// pidfd, which poll reports readable once the process has ended, for a
// process that is not the waiter's child (the menu's detached starts are
// adopted by init). Passed as a start's descriptor (Invocation.h), it lets
// a helper wait for a process of the menu's after the menu has ended.

#include <sys/types.h>

namespace discmenu {

// A descriptor (close-on-exec) for the end of the running process `pid`,
// which the caller closes; -1 where the process has gone already or the
// kernel has no process descriptors (before Linux 5.3). Opened right after
// the start that gave `pid`, while the process still runs, it cannot name
// another process that was given the same pid later.
int openProcessEnd(pid_t pid);

}  // namespace discmenu
