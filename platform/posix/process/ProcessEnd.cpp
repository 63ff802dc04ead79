#include "platform/posix/process/ProcessEnd.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <utility>

namespace discmenu {

// By the system call itself: Debian 12's <sys/pidfd.h> declares its wrapper
// without C linkage. Its descriptors are close-on-exec always.
ProcessEnd::ProcessEnd(pid_t pid) : m_descriptor(pid > 0 ? static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)) : -1) {}

ProcessEnd::~ProcessEnd() {
    if (m_descriptor >= 0) ::close(m_descriptor);
}

ProcessEnd::ProcessEnd(ProcessEnd&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

ProcessEnd& ProcessEnd::operator=(ProcessEnd&& other) noexcept {
    if (this != &other) {
        if (m_descriptor >= 0) ::close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
    }
    return *this;
}

}  // namespace discmenu
