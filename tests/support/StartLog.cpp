/*
 * Both waits reread the whole log on each poll and hand back what the last reading left.
 */
#include "tests/support/StartLog.h"

#include "tests/support/Poll.h"

namespace discmenu::testing {

std::vector<StartRecord> StartLog::waitForCount(std::size_t count, std::chrono::milliseconds limit) const {
    std::vector<StartRecord> found;
    // Assigning inside the condition keeps the latest reading, so a timeout returns the shorter
    // list.
    pollUntil([&] { return (found = records()).size() >= count; }, limit);
    return found;
}

std::optional<StartRecord> StartLog::waitForProcess(pid_t pid, std::chrono::milliseconds limit) const {
    std::optional<StartRecord> found;
    pollUntil(
        [&] {
            // If a pid occurs twice, the later record wins.
            for (StartRecord& record : records())
                if (record.pid == pid) found = std::move(record);
            return found.has_value();
        },
        limit);
    return found;
}

}  // namespace discmenu::testing
