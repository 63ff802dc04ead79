#pragma once
// What a started stub program recorded about itself (see StubProgram.cpp).

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"

namespace discmenu::testing {

struct StubRecord {
    std::vector<std::string> argv;
    std::string cwd;
    pid_t pid = 0;
    pid_t parent = 0;
    pid_t session = 0;
    long long startedNs = 0;  // when it started, on the steady clock
    std::vector<int> descriptors;
    bool stdinIsDevNull = false;
    std::string ignoredSignals;  // hexadecimal masks, as /proc/<pid>/status shows them
    std::string blockedSignals;
    std::optional<std::string> startupId;
    std::map<std::string, std::string> watched;  // DISCMENU_STUB_WATCH's names that were set
};

// Waits for <folder>/<pid>.rec, at most `limit`; nothing when it never came.
std::optional<StubRecord> awaitRecord(const std::filesystem::path& folder, pid_t pid,
                                      std::chrono::milliseconds limit = std::chrono::seconds(10));

// Sets DISCMENU_STUB_RECORD_DIR for the stubs started while it lives, to a
// fresh folder that it removes again.
class RecordFolder {
public:
    RecordFolder();
    ~RecordFolder();
    RecordFolder(const RecordFolder&) = delete;
    RecordFolder& operator=(const RecordFolder&) = delete;
    const std::filesystem::path& path() const { return m_folder.path(); }
    std::optional<StubRecord> await(pid_t pid) const { return awaitRecord(path(), pid); }
    // Waits for `count` records of stubs whose pids are unknown (the
    // launcher drops them), in no particular order; fewer when the time ran out.
    std::vector<StubRecord> awaitAny(std::size_t count,
                                     std::chrono::milliseconds limit = std::chrono::seconds(10)) const;
    // How many records (finished or not) there are now.
    std::size_t count() const;

private:
    ScratchFolder m_folder{"discmenu-records"};
};

}  // namespace discmenu::testing
