/*
 * Reads back the "key=value" files that stub programs write and turns each into a StubRecord. A
 * RecordFolder puts its folder into the environment, so it must exist before a stub is started.
 * awaitRecord then polls for the file of one known pid and awaitAny for a number of files, and
 * both hand what they find to parse. They can read a file as soon as it is seen, because a stub
 * renames its record into place only when it is complete.
 */
#include "tests/posix/StubRecord.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <thread>

namespace discmenu::testing {

namespace fs = std::filesystem;

namespace {

StubRecord parse(std::istream& in) {
    StubRecord record;
    for (std::string line; std::getline(in, line);) {
        // Only the first '=' splits the line, so values may hold more of them: "env=HOME=/x" gives
        // the key "env" and the value "HOME=/x", which is split once more into watched["HOME"] =
        // "/x".
        const std::size_t equals = line.find('=');
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (key == "argv") record.argv.push_back(value);
        else if (key == "cwd") record.cwd = value;
        else if (key == "pid") record.pid = std::stoi(value);
        else if (key == "ppid") record.parent = std::stoi(value);
        else if (key == "sid") record.session = std::stoi(value);
        else if (key == "started_ns") record.startedNs = std::stoll(value);
        else if (key == "fd") record.descriptors.push_back(std::stoi(value));
        else if (key == "stdin_null") record.stdinIsDevNull = value == "1";
        else if (key == "sig_ignored") record.ignoredSignals = value;
        else if (key == "sig_blocked") record.blockedSignals = value;
        else if (key == "startup_id") record.startupId = value;
        else if (key == "env" && value.find('=') != std::string::npos)
            record.watched[value.substr(0, value.find('='))] = value.substr(value.find('=') + 1);
    }
    return record;
}

}  // namespace

std::optional<StubRecord> awaitRecord(const fs::path& folder, pid_t pid,
                                      std::chrono::milliseconds limit) {
    const fs::path path = folder / (std::to_string(pid) + ".rec");
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(path);
        if (in) return parse(in);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}

std::vector<StubRecord> RecordFolder::awaitAny(std::size_t count,
                                               std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::vector<fs::path> finished;
    while (std::chrono::steady_clock::now() < deadline) {
        // Each round lists the folder afresh, so the earlier finds are dropped or they would be
        // counted twice.
        finished.clear();
        for (const auto& entry : fs::directory_iterator(path()))
            if (entry.path().extension() == ".rec") finished.push_back(entry.path());
        // More than `count` may have come by now; all of them are returned.
        if (finished.size() >= count) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::vector<StubRecord> records;
    for (const fs::path& path : finished) {
        std::ifstream in(path);
        records.push_back(parse(in));
    }
    return records;
}

std::size_t RecordFolder::count() const {
    std::size_t files = 0;
    // Files still named ".rec.part" count too, unlike in awaitAny, so a stub caught while writing
    // is noticed.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(path())) ++files;
    return files;
}

RecordFolder::RecordFolder() { ::setenv("DISCMENU_STUB_RECORD_DIR", path().c_str(), 1); }

// The variable is unset, not put back to an earlier value, so two of these must not live at the
// same time.
RecordFolder::~RecordFolder() { ::unsetenv("DISCMENU_STUB_RECORD_DIR"); }

}  // namespace discmenu::testing
