#pragma once
// What this process can find out about how it was started, read from the
// kernel (Linux /proc and getsid). It reads and does not write; appending
// the record to a log is appendStartRecord's job.

#include <string>

#include "tools/demodisc/program/StartRecord.h"

namespace discmenu::demo {

// The record for this process. Call it before opening any file of one's own,
// so that the descriptor list shows only what the starter handed over.
// Fields that cannot be read are left empty.
StartRecord describeThisProcess(int argc, const char* const* argv);

// Appends the record's line to the file at path (created if missing) in one
// write. Returns an empty string on success, else the reason it failed.
std::string appendStartRecord(const std::string& path, const StartRecord& record);

}  // namespace discmenu::demo
