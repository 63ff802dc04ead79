// A stand-in for a program the menu starts, for the click benchmark: it
// appends the CLOCK_MONOTONIC time at which it began to run, in nanoseconds,
// as one line to the file that BENCH_STAMP_FILE names, and exits. It is
// linked statically and does nothing before reading the clock, so the time
// lies within microseconds of the execve that started it.

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* file = std::getenv("BENCH_STAMP_FILE");
    if (file == nullptr) return 2;
    char line[32];
    const int length = std::snprintf(line, sizeof line, "%lld\n",
                                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    const int fd = open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return 2;
    const bool written = write(fd, line, static_cast<size_t>(length)) == length;  // one write: lines never interleave
    close(fd);
    return written ? 0 : 2;
}
