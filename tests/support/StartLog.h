#pragma once
// The start log that the stand-in program (the demo disc's program,
// tools/demodisc/record/) appends to when DISCMENU_DEMO_RECORD names it: one
// record for each program started, in the order the programs got to write
// them. Tests read it here, and wait here for starts to show.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

#include "tools/demodisc/record/StartLog.h"
#include "tools/demodisc/record/StartRecord.h"
#include "tools/demodisc/record/Variables.h"

namespace discmenu::testing {

using demo::StartRecord;

class StartLog {
public:
    explicit StartLog(std::filesystem::path file) : m_file(std::move(file)) {}

    const std::filesystem::path& file() const { return m_file; }

    // Every record so far; a line that is not a record throws
    // std::runtime_error naming the file and the line.
    std::vector<StartRecord> records() const { return demo::readStartLog(m_file); }

    // Polls until at least `count` records are there or `limit` has passed,
    // and returns what is there then.
    std::vector<StartRecord> waitForCount(std::size_t count, std::chrono::milliseconds limit) const;

    // The record of the process `pid`, polled for at most `limit`; nothing
    // when it never came.
    std::optional<StartRecord> waitForProcess(pid_t pid, std::chrono::milliseconds limit) const;

private:
    std::filesystem::path m_file;
};

}  // namespace discmenu::testing
