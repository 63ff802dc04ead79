/*
 * Splits a search path into its absolute folders once, at construction, and tests a name against
 * them in their order, so the earliest match wins.
 */
#include "platform/posix/process/SearchPath.h"

#include <sys/stat.h>
#include <unistd.h>

namespace discmenu {

SearchPath::SearchPath(std::string_view value) {
    std::size_t begin = 0;
    // With `<=` a last, empty piece is visited too: "/bin:usr:" gives "/bin", "usr" and "", of
    // which "/bin" is kept.
    while (begin <= value.size()) {
        std::size_t end = value.find(':', begin);
        if (end == std::string_view::npos) end = value.size();
        const std::string_view folder = value.substr(begin, end - begin);
        if (folder.starts_with('/')) m_folders.emplace_back(folder);
        begin = end + 1;
    }
}

std::optional<std::string> SearchPath::find(std::string_view name) const {
    for (const std::string& folder : m_folders) {
        std::string candidate = folder + "/" + std::string(name);
        struct stat status {};
        if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

}  // namespace discmenu
