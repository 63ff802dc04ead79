/*
 * Remembers one process per key and tells from its current name in /proc whether it is still
 * getting its program going. A start counts as under way while that name is one of its starters;
 * once the process has ended or taken another name, the next query drops the entry.
 */
#include "platform/posix/wine/StartsUnderWay.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace discmenu {

namespace {

// The kernel keeps a process's name in 16 bytes, its terminating zero
// included.
constexpr std::size_t kNameBytes = 15;

}  // namespace

std::optional<std::string> liveProcessName(pid_t pid) {
    // "<pid> (<name>) <state> ...": the name may hold blanks and parentheses.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    const auto open = line.find('(');
    // The last parenthesis, since the name may hold one itself: "12 (a) b) S" gives "a) b" and
    // state S.
    const auto close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open || close + 2 >= line.size())
        return std::nullopt;
    const char state = line[close + 2];
    // A zombie keeps its stat entry until it is reaped, yet runs nothing.
    if (state == 'Z' || state == 'X' || state == 'x') return std::nullopt;
    return line.substr(open + 1, close - open - 1);
}

void StartsUnderWay::started(std::string key, pid_t pid, std::vector<std::string> starters) {
    // A later start under the same key replaces the earlier one.
    m_starts.insert_or_assign(std::move(key), Start{pid, std::move(starters)});
}

std::optional<pid_t> StartsUnderWay::underWay(const std::string& key) {
    const auto found = m_starts.find(key);
    if (found == m_starts.end()) return std::nullopt;
    const Start& start = found->second;
    const std::optional<std::string> name = liveProcessName(start.pid);
    if (name && std::find(start.starters.begin(), start.starters.end(), *name) != start.starters.end())
        return start.pid;
    m_starts.erase(found);
    return std::nullopt;
}

std::vector<std::string> starterNames(const std::string& loader, const std::optional<std::filesystem::path>& helper) {
    const std::string file = std::filesystem::path(loader).filename().string();
    std::vector<std::string> names{file, file + "-preloader"};
    if (helper) names.push_back(helper->filename().string());
    // Cut as the kernel cuts them, or the comparison in underWay would fail: "wine64-preloader"
    // has 16 characters and becomes "wine64-preloade".
    for (std::string& name : names) name.resize(std::min(name.size(), kNameBytes));
    return names;
}

}  // namespace discmenu
