#include "platform/posix/start/OwnPrograms.h"

#include <filesystem>
#include <system_error>

#include "platform/posix/process/SearchPath.h"

namespace discmenu {

namespace {

// The menu's own folder, as a search path of that one folder; empty (finds
// nothing) when /proc/self/exe cannot be read.
const SearchPath& ownFolder() {
    static const SearchPath folder = [] {
        std::error_code error;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
        return SearchPath(error ? std::string() : self.parent_path().string());
    }();
    return folder;
}

}  // namespace

std::optional<std::string> besideTheMenu(std::string_view name) { return ownFolder().find(name); }

}  // namespace discmenu
