#include "platform/posix/start/OwnPrograms.h"

#include <filesystem>
#include <system_error>

#include "platform/posix/process/SearchPath.h"

namespace discmenu {

namespace {

// The menu's own folder; empty when /proc/self/exe cannot be read.
const std::string& ownFolderName() {
    static const std::string folder = [] {
        std::error_code error;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::string() : self.parent_path().string();
    }();
    return folder;
}

// That folder as a search path of that one folder (finds nothing when empty).
const SearchPath& ownFolder() {
    static const SearchPath folder(ownFolderName());
    return folder;
}

// The folder, then libexec/discmenu beside its bin folder.
const SearchPath& helperFolders() {
    static const SearchPath folders = [] {
        const std::string& own = ownFolderName();
        if (own.empty()) return SearchPath(std::string());
        const std::filesystem::path libexec = std::filesystem::path(own).parent_path() / "libexec" / "discmenu";
        return SearchPath(own + ":" + libexec.string());
    }();
    return folders;
}

}  // namespace

std::optional<std::string> besideTheMenu(std::string_view name) { return ownFolder().find(name); }

std::optional<std::string> menuHelper(std::string_view name) { return helperFolders().find(name); }

}  // namespace discmenu
