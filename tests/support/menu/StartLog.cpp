#include "tests/support/menu/StartLog.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/support/Poll.h"

namespace discmenu::e2e {

std::vector<StartRecord> StartLog::records() const {
    std::vector<StartRecord> records;
    std::ifstream in(m_file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // A line still being written has no '\n' yet; each is one write, so
        // this only guards against reading a torn file.
        if (in.eof()) break;
        auto record = demo::parseStartRecord(line);
        if (!record) {
            throw std::runtime_error(m_file.string() + ":" + std::to_string(number) +
                                     ": not a start record: " + line);
        }
        records.push_back(std::move(*record));
    }
    return records;
}

std::vector<StartRecord> StartLog::waitForCount(std::size_t count,
                                                std::chrono::milliseconds limit) const {
    std::vector<StartRecord> found;
    testing::pollUntil([&] { return (found = records()).size() >= count; }, limit);
    return found;
}

}  // namespace discmenu::e2e
