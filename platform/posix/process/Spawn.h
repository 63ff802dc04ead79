#pragma once
// The one way the menu starts a process, never through a shell: detached
// (a program of the disc, the desktop's openers), or as its own child, which
// a watcher (start/StartWatch.h) or a helper's reader (HelperProcess.h)
// waits for. It knows nothing of drives or command lines: ProgramLookup
// decides what to run.

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/posix/process/Invocation.h"

namespace discmenu {

struct SpawnResult {
    pid_t pid = -1;  // the started program, when error is 0
    int error = 0;   // errno of the step that failed, 0 when the program runs
};

// Runs invocation.executable with invocation.arguments and `environment`
// ("NAME=value" entries) as a new program that:
//   - begins in the menu's current directory;
//   - leads a session of its own, so it outlives the menu and its terminal;
//   - reads /dev/null as standard input, shares standard output and error
//     with the menu (or writes them to /dev/null too, for a quiet
//     invocation, or to the invocation's own descriptors) and inherits no
//     other descriptor but the invocation's passed one, as its descriptor 3;
//   - starts with default signal handling and no blocked signal, and with
//     the invocation's niceness added.
// Returns once the program has been executed, or with the errno of the
// first step that failed (forking, setting up, or execve itself), which a
// close-on-exec pipe carries back. The program is never waited for: it is
// started by a short-lived intermediate process, which is reaped (by its
// pid only, so children of others are untouched) before this returns, and
// the program itself is adopted by init (or the nearest subreaper). No
// SIGCHLD handler is involved. Everything is prepared before forking, so
// other threads of the menu (GStreamer's, Qt's) are not disturbed.
// Both processes are made with vfork (but under AddressSanitizer): each
// borrows the menu's memory until it executes or exits, so no copy of the
// menu's page tables is made. With fork, the two copies of a menu some 80 MB
// resident took 15 to 40 ms from the click to the program's exec on a
// two-core machine; with vfork 2 to 10.
SpawnResult startDetached(const Invocation& invocation, const std::vector<std::string>& environment);

// The same start without the intermediate process: the program is the
// menu's own child, so that its end and exit status can be seen; the
// caller must reap it (waitpid by its pid). It leads a process group of
// its own, whose id is its pid. A start that
// fails has been reaped already.
SpawnResult startAsChild(const Invocation& invocation, const std::vector<std::string>& environment);

}  // namespace discmenu
