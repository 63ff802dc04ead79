#pragma once
// A process's end as a descriptor that another process can wait on: a
// pidfd, which poll reports readable once the process has ended, for a
// process that is not the waiter's child (the menu's detached starts are
// adopted by init). Passed as a start's descriptor (Invocation.h), it lets
// a helper wait for a process of the menu's after the menu has ended.

#include <sys/types.h>

namespace discmenu {

// Owns the descriptor (close-on-exec), which it closes.
class ProcessEnd {
public:
    ProcessEnd() = default;
    // The end of the running process `pid`: none where the process has gone
    // already or the kernel has no process descriptors (before Linux 5.3).
    // Made right after the start that gave `pid`, while the process still
    // runs, it cannot name another process that was given the same pid later.
    explicit ProcessEnd(pid_t pid);
    ~ProcessEnd();
    ProcessEnd(ProcessEnd&& other) noexcept;
    ProcessEnd& operator=(ProcessEnd&& other) noexcept;

    // The descriptor, to pass to a start; -1 for none.
    int descriptor() const { return m_descriptor; }

private:
    int m_descriptor = -1;
};

}  // namespace discmenu
