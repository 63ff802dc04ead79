#include "platform/posix/drive/DiscDrive.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "base/Text.h"
#include "platform/posix/drive/FolderLookup.h"
#include "platform/posix/drive/PathComponents.h"

namespace discmenu {

namespace fs = std::filesystem;

namespace {

fs::path canonicalAbsolute(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) absolute = path;
    fs::path canonical = fs::weakly_canonical(absolute, error);
    if (error) canonical = absolute.lexically_normal();
    // "/a/b/" and "/a/b" are the same folder; keep the form without the slash.
    if (!canonical.has_filename() && canonical != canonical.root_path())
        canonical = canonical.parent_path();
    return canonical;
}

// The kernel says so directly where statx reports mount roots (bind mounts
// included); elsewhere a folder whose device or inode differs from its
// parent's in the usual way is one.
bool isMountPoint(const fs::path& folder) {
    if (folder == folder.root_path()) return true;
    struct statx extended {};
    if (::statx(AT_FDCWD, folder.c_str(), AT_NO_AUTOMOUNT, STATX_BASIC_STATS, &extended) != 0)
        return false;
    if (extended.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT)
        return (extended.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    struct stat self {}, parent {};
    if (::stat(folder.c_str(), &self) != 0 || ::stat(folder.parent_path().c_str(), &parent) != 0)
        return false;
    return self.st_dev != parent.st_dev || self.st_ino == parent.st_ino;
}

// Any entry named "autorun.inf" in any letter case counts, when it is a
// regular file (or a link to one), also with an ISO 9660 version ("AUTORUN.INF;1"). The usual spellings are tried by name
// first, so a folder that may be entered but not listed still counts.
bool holdsAutorunFile(const fs::path& folder) {
    std::error_code error;
    for (const char* usual : {"autorun.inf", "AUTORUN.INF"})
        if (fs::is_regular_file(folder / usual, error)) return true;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (equalsIgnoringAsciiCase(withoutIsoVersion(it->path().filename().string()), "autorun.inf") &&
            fs::is_regular_file(it->path(), typeError))
            return true;
    }
    return false;
}

struct Resolution {
    std::vector<std::string> names;  // as found on the drive, or as written
    bool complete = false;           // whether every name exists
};

// Tries the candidates of the first component in their order of preference
// and takes the first under which the rest of the path exists; when none
// does, the first candidate. Case twins are rare, so the search stays small.
Resolution resolveBelow(const fs::path& folder, std::span<const std::string> components) {
    if (components.empty()) return Resolution{.names = {}, .complete = true};
    std::optional<Resolution> first;
    for (const std::string& candidate : candidateEntries(folder, components.front())) {
        Resolution below = resolveBelow(folder / candidate, components.subspan(1));
        below.names.insert(below.names.begin(), candidate);
        if (below.complete) return below;
        if (!first) first = std::move(below);
    }
    if (first) return *first;
    return Resolution{.names = {components.begin(), components.end()}, .complete = false};
}

}  // namespace

DiscDrive::DiscDrive(const fs::path& root) : m_root(canonicalAbsolute(root)) {}

DiscDrive DiscDrive::fromStartDirectory(const fs::path& startDirectory) {
    fs::path folder = canonicalAbsolute(startDirectory);
    while (!holdsAutorunFile(folder) && !isMountPoint(folder)) folder = folder.parent_path();
    return DiscDrive(folder);
}

fs::path DiscDrive::resolve(std::u16string_view rootRelative) const {
    fs::path result = m_root;
    const std::string text = toUtf8(rootRelative.substr(0, rootRelative.find(u'\0')));
    for (const std::string& name : resolveBelow(m_root, lexicalComponents(text)).names)
        result /= name;
    return result;
}

}  // namespace discmenu
