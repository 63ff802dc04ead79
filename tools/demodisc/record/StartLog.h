#pragma once
// The start log: a file of start record lines (StartRecord.h), one for each
// start, appended by the programs as they start and read back by the tests.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/demodisc/record/StartRecord.h"

namespace discmenu::demo {

// Appends the record's line to the file at path (created if missing) in one
// write, so that the lines of programs started side by side never
// interleave. Returns an empty string on success, else the reason it failed.
std::string appendStartRecord(const std::filesystem::path& path, const StartRecord& record);

// Every record of the log, in the order they were appended; none while the
// file does not exist. A last line without its '\n' is still being written
// and is left out. A line that is not a record throws std::runtime_error
// naming the file and the line.
std::vector<StartRecord> readStartLog(const std::filesystem::path& path);

}  // namespace discmenu::demo
