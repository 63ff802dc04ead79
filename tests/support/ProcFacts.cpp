/*
 * Answers each question by reading /proc afresh, with no state kept between calls. The two size
 * queries share one line parser and the two counts share one folder counter. The zombie search
 * instead walks /proc itself and reads the stat line of each process it meets. A file or folder
 * that cannot be opened gives an empty optional, or a skipped process in the search, so callers
 * must expect nothing as an answer.
 */
#include "tests/support/ProcFacts.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace discmenu::proc {

namespace {

namespace fs = std::filesystem;

fs::path procOf(pid_t pid) { return fs::path("/proc") / std::to_string(pid); }

struct StatFacts {
    char state;
    pid_t parent;
};

// /proc/<pid>/stat is "pid (comm) state ppid ...", where comm may hold
// blanks and parentheses of its own: the fields after it follow the last ')'.
std::optional<StatFacts> statOf(const fs::path& process) {
    std::ifstream in(process / "stat");
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    // From "42 (a) b) S 7" the last ')' leaves " S 7", which reads as state S and parent 7; the
    // extraction skips the blanks.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(close + 1));
    StatFacts facts{};
    if (!(fields >> facts.state >> facts.parent)) return std::nullopt;
    return facts;
}

// The entries of a folder of /proc/<pid>; nothing once the process is gone.
std::optional<int> entriesOf(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) return std::nullopt;
    int count = 0;
    for (const auto& entry : entries) {
        (void)entry;
        ++count;
    }
    return count;
}

// A "Name:   1234 kB" line of a file of /proc/<pid>.
std::optional<long> kibField(const fs::path& file, std::string_view field) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // The colon must follow the name directly, so "Pss" does not take the line "Pss_Anon:".
        // The size check comes first to keep that index inside the line.
        if (!line.starts_with(field) || line.size() <= field.size() || line[field.size()] != ':')
            continue;
        const auto digits = line.find_first_of("0123456789", field.size());
        if (digits == std::string::npos) return std::nullopt;
        long value = 0;
        // Parsing stops at the first character that is no digit, so "VmRSS:   1234 kB" gives 1234.
        std::from_chars(line.data() + digits, line.data() + line.size(), value);
        return value;
    }
    return std::nullopt;
}

}  // namespace

std::optional<long> statusKiB(pid_t pid, std::string_view field) {
    return kibField(procOf(pid) / "status", field);
}

std::optional<long> mappedKiB(pid_t pid, std::string_view field) {
    return kibField(procOf(pid) / "smaps_rollup", field);
}

std::optional<int> openDescriptors(pid_t pid) { return entriesOf(procOf(pid) / "fd"); }

std::optional<int> threads(pid_t pid) { return entriesOf(procOf(pid) / "task"); }

std::vector<pid_t> zombieChildren(pid_t parent) {
    std::vector<pid_t> zombies;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        pid_t pid = 0;
        const auto [end, failed] = std::from_chars(name.data(), name.data() + name.size(), pid);
        // Only a name that is a number to its last character is a process: "self" fails at once,
        // and "12ab" would stop short of the end.
        if (failed != std::errc{} || end != name.data() + name.size()) continue;
        if (const auto facts = statOf(entry.path()); facts && facts->parent == parent && facts->state == 'Z')
            zombies.push_back(pid);
    }
    return zombies;
}

}  // namespace discmenu::proc
