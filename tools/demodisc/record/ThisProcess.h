#pragma once
// What this process can find out about how it was started, read from the
// kernel (Linux /proc, getsid, fstat) and its own environment. It reads and
// does not write; appending the record to a log is StartLog.h's job.

#include <span>
#include <string>

#include "tools/demodisc/record/StartRecord.h"

namespace discmenu::demo {

// The record for this process, started now. Call it first in main, before
// opening any file of one's own, so that the descriptor list shows only what
// the starter handed over and the start time is the program's own.
// `watched`: the environment variables to note when they are set. Fields
// that cannot be read are left empty.
StartRecord describeThisProcess(int argc, const char* const* argv, std::span<const std::string> watched);

}  // namespace discmenu::demo
