/*
 * Finds a program in the folder of the running executable, by the same test that the search path
 * uses.
 */
#include "platform/posix/start/OwnPrograms.h"

#include <filesystem>
#include <system_error>

#include "platform/posix/start/ProgramLookup.h"

namespace discmenu {

namespace {

const std::optional<std::string>& ownFolder() {
    // Filled on the first call and kept, a failure included, so the link is not read again.
    static const std::optional<std::string> folder = []() -> std::optional<std::string> {
        std::error_code error;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error) return std::nullopt;
        return self.parent_path().string();
    }();
    return folder;
}

}  // namespace

std::optional<std::string> besideTheMenu(std::string_view name) {
    if (!ownFolder()) return std::nullopt;
    return executableIn(*ownFolder(), name);
}

}  // namespace discmenu
