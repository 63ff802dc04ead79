#include "platform/posix/process/ProcessEnd.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace discmenu {

int openProcessEnd(pid_t pid) {
    if (pid <= 0) return -1;
    // By the system call itself: Debian 12's <sys/pidfd.h> declares its
    // wrapper without C linkage. Its descriptors are close-on-exec always.
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

}  // namespace discmenu
