// Started with standard input, output and error closed, the menu opens them
// on /dev/null before anything else can take their numbers. Each row closes
// a set of them in a child process, so the test's own stay as they are.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/posix/start/StandardDescriptors.h"

namespace discmenu {
namespace {

bool isDevNull(int fd) {
    struct stat opened {}, null {};
    return ::fstat(fd, &opened) == 0 && ::stat("/dev/null", &null) == 0 &&
           opened.st_rdev == null.st_rdev && S_ISCHR(opened.st_mode);
}

// In a child: closes the descriptors in `closed` (a bit per number), mends
// them, and then opens a file, which must not take 0 to 2. The child's exit
// status says what went wrong: 0 for nothing.
int childStatus(unsigned closed) {
    const pid_t child = ::fork();
    if (child == 0) {
        for (int fd = 0; fd <= 2; ++fd)
            if (closed & (1u << fd)) ::close(fd);
        openClosedStandardDescriptors();
        for (int fd = 0; fd <= 2; ++fd) {
            if (::fcntl(fd, F_GETFD) == -1) ::_exit(10 + fd);
            if ((closed & (1u << fd)) && !isDevNull(fd)) ::_exit(20 + fd);
        }
        if (::open("/dev/null", O_RDONLY) <= 2) ::_exit(30);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StandardDescriptors, ClosedOnesAreOpenedOnDevNullAndOpenOnesKept) {
    for (unsigned closed : {0u, 1u, 2u, 4u, 5u, 7u}) EXPECT_EQ(childStatus(closed), 0) << "closed set " << closed;
}

}  // namespace
}  // namespace discmenu
