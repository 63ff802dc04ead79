#include "platform/posix/start/OwnPrograms.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace discmenu {

namespace {

const std::optional<std::filesystem::path>& ownFolder() {
    static const std::optional<std::filesystem::path> folder = [] {
        std::error_code error;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::nullopt : std::optional(self.parent_path());
    }();
    return folder;
}

}  // namespace

std::optional<std::string> besideTheMenu(std::string_view name) {
    if (!ownFolder()) return std::nullopt;
    std::string candidate = (*ownFolder() / std::string(name)).string();
    struct stat status {};
    if (::stat(candidate.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        ::access(candidate.c_str(), X_OK) != 0)
        return std::nullopt;
    return candidate;
}

}  // namespace discmenu
