#pragma once
// The start log of the stand-in programs that a test of the POSIX layer has
// the menu start (the demo disc's program, copied under the names the test
// needs): while a RecordFolder lives, every stand-in this process starts
// appends its record to the folder's log and exits at once.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "tests/support/StartLog.h"

namespace discmenu::testing {

// Sets DISCMENU_DEMO_RECORD (and DISCMENU_DEMO_EXIT) for the stand-ins
// started while it lives, to a log in a fresh folder that it removes again.
class RecordFolder {
public:
    RecordFolder();
    ~RecordFolder();
    RecordFolder(const RecordFolder&) = delete;
    RecordFolder& operator=(const RecordFolder&) = delete;
    const std::filesystem::path& path() const { return m_folder.path(); }
    // How long a start may take to show by default: the stand-in loads Qt
    // before it records, which takes long on a loaded machine, and a test
    // whose record never comes should still fail by its message within the
    // suite's time limit of 60 s.
    static constexpr std::chrono::milliseconds kRecordPatience = std::chrono::seconds(30);

    // Waits for the record of the stand-in `pid`; nothing when it never came.
    std::optional<StartRecord> await(pid_t pid, std::chrono::milliseconds limit = kRecordPatience) const {
        return m_log.waitForProcess(pid, limit);
    }
    // Waits for `count` records of stand-ins whose pids are unknown (the
    // launcher drops them), in the order they were written; fewer when the
    // time ran out.
    std::vector<StartRecord> awaitAny(std::size_t count,
                                      std::chrono::milliseconds limit = kRecordPatience) const {
        return m_log.waitForCount(count, limit);
    }
    // How many records there are now.
    std::size_t count() const { return m_log.records().size(); }

private:
    ScratchFolder m_folder{"discmenu-records"};
    StartLog m_log{m_folder.path() / "starts.log"};
};

}  // namespace discmenu::testing
