/*
 * DiscDrive finds the drive's root by climbing from the start directory, then leads root-relative
 * paths below it one component at a time. Both steps use findEntry(), which lets names written
 * without regard to letter case be found on a file system that tells cases apart. Failures to read
 * a folder are not reported: they count as no match, and a later open of the path shows the error.
 */
#include "DiscDrive.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "Text.h"

namespace discmenu {

namespace fs = std::filesystem;

namespace {

// Only the letters A to Z are folded, so the bytes of other UTF-8 characters must be equal. Names
// of different lengths never match.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// The entry of `folder` named `name`: exact first, else the first
// case-insensitive match in byte order.
std::optional<std::string> findEntry(const fs::path& folder, const std::string& name) {
    std::error_code error;
    if (fs::exists(folder / name, error)) return name;
    std::vector<std::string> matches;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string candidate = it->path().filename().string();
        if (equalsIgnoringAsciiCase(candidate, name)) matches.push_back(std::move(candidate));
    }
    if (matches.empty()) return std::nullopt;
    // Directory order is arbitrary, so the smallest name makes the choice repeatable: for
    // "readme.txt", "README.TXT" wins over "Readme.txt" because "E" sorts before "e".
    return *std::min_element(matches.begin(), matches.end());
}

bool isMountPoint(const fs::path& folder) {
    if (folder == folder.root_path()) return true;
    struct stat self {}, parent {};
    if (::stat(folder.c_str(), &self) != 0 || ::stat(folder.parent_path().c_str(), &parent) != 0)
        return false;
    // A mount shows as a change of device between folder and parent. An equal inode on the same
    // device means that the folder is its own parent, as at a root.
    return self.st_dev != parent.st_dev || self.st_ino == parent.st_ino;
}

}  // namespace

DiscDrive::DiscDrive(fs::path root) : m_root(std::move(root)) {}

DiscDrive DiscDrive::fromStartDirectory(const fs::path& startDirectory) {
    std::error_code error;
    fs::path folder = fs::absolute(startDirectory, error).lexically_normal();
    // A trailing slash survives normalisation: "/media/cdrom/" has no file name, and its parent
    // path is "/media/cdrom", the same folder. Without this step the climb would test that folder
    // twice.
    if (folder.has_filename() == false && folder != folder.root_path())
        folder = folder.parent_path();
    // The climb ends at the latest at "/", which isMountPoint() accepts without asking the system.
    for (;;) {
        if (findEntry(folder, "autorun.inf") || isMountPoint(folder)) return DiscDrive(folder);
        folder = folder.parent_path();
    }
}

fs::path DiscDrive::resolve(std::u16string_view rootRelative) const {
    const std::string text = toUtf8(rootRelative);
    fs::path result = m_root;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find_first_of("\\/", begin);
        if (end == std::string::npos) end = text.size();
        const std::string component = text.substr(begin, end - begin);
        begin = end + 1;
        // A ".." is skipped, not applied: "\a\..\b" leads to a/b below the root. The empty
        // component before the first backslash goes the same way.
        if (component.empty() || component == "." || component == "..") continue;
        // The lookup is made in the folder resolved so far, so each component depends on the real
        // spelling of those before it. After the first one that matches nothing, the rest are
        // normally kept as written too.
        result /= findEntry(result, component).value_or(component);
    }
    return result;
}

}  // namespace discmenu
