#pragma once
// What /proc tells about a running process that a long run may leak:
// resident memory, open descriptors, threads and children left as zombies. Reads only;
// a process that has ended meanwhile reads as nothing.

#include <sys/types.h>

#include <optional>
#include <string_view>
#include <vector>

namespace discmenu::proc {

// A size field of /proc/<pid>/status, in KiB: "VmRSS" (resident now),
// "VmHWM" (the peak of VmRSS so far).
std::optional<long> statusKiB(pid_t pid, std::string_view field);

// A field of /proc/<pid>/smaps_rollup, the sums over every mapping, in KiB:
// "Pss" (resident, each shared page divided among its sharers),
// "Private_Clean" and "Private_Dirty" (resident pages no other process maps).
std::optional<long> mappedKiB(pid_t pid, std::string_view field);

// The entries of /proc/<pid>/fd.
std::optional<int> openDescriptors(pid_t pid);

// The entries of /proc/<pid>/task: the process's threads.
std::optional<int> threads(pid_t pid);

// The children of `parent` in state Z: ended, and not yet waited for.
std::vector<pid_t> zombieChildren(pid_t parent);

}  // namespace discmenu::proc
