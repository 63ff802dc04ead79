#pragma once
// The file that the demo disc's programs append their start records to
// (DISCMENU_DEMO_RECORD): one line for each program the menu started, in
// the order the programs got to write it.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <vector>

#include "tools/demodisc/program/StartRecord.h"

namespace discmenu::e2e {

using demo::StartRecord;

class StartLog {
public:
    explicit StartLog(std::filesystem::path file) : m_file(std::move(file)) {}

    const std::filesystem::path& file() const { return m_file; }

    // Every record so far; a line that is not a record throws
    // std::runtime_error naming the file and the line.
    std::vector<StartRecord> records() const;

    // Polls until at least `count` records are there or `limit` has passed,
    // and returns what is there then.
    std::vector<StartRecord> waitForCount(std::size_t count, std::chrono::milliseconds limit) const;

private:
    std::filesystem::path m_file;
};

}  // namespace discmenu::e2e
