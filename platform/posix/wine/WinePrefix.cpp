/*
 * Finds the prefix folder and reads and changes its drive table through direct file system calls.
 * driveLeadingTo comes first, since the letter it gives is what driveIsCdrom, linkDevice and
 * pathOnWineDrive work on. The object holds nothing but the folder's path, so each call looks at
 * the disk afresh and sees what wine or another program changed meanwhile. driveLeadingTo throws
 * when it fails, while the others answer false or nothing.
 */
#include "platform/posix/wine/WinePrefix.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "base/RuntimeError.h"
#include "platform/posix/start/SystemError.h"

namespace discmenu {

namespace fs = std::filesystem;

namespace {

std::string entryName(char letter) { return std::string(1, letter) + ":"; }

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

WinePrefix WinePrefix::fromEnvironment(const char* winePrefix, const char* home) {
    if (winePrefix && *winePrefix) return WinePrefix(winePrefix);
    if (home && *home) return WinePrefix(fs::path(home) / ".wine");
    const struct passwd* user = ::getpwuid(::getuid());
    // With no entry in the password database the prefix becomes "/.wine", so the path is absolute
    // even then.
    return WinePrefix(fs::path(user && user->pw_dir ? user->pw_dir : "/") / ".wine");
}

bool WinePrefix::hasDriveTable() const {
    struct stat status {};
    return ::stat(dosDevices().c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

char WinePrefix::driveLeadingTo(const fs::path& root, const std::string& operation) const {
    struct stat rootStatus {};
    if (::stat(root.c_str(), &rootStatus) != 0)
        throw systemError(SystemOperation::StartProgram, operation, root.string(), errno);

    const fs::path table = dosDevices();
    // stat follows the links, so an entry matches however its target is spelled; a missing or
    // dangling one fails here and is passed over. Reusing a match keeps later starts from taking a
    // new letter each time.
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        struct stat target {};
        if (::stat((table / entryName(letter)).c_str(), &target) == 0 && sameFile(target, rootStatus))
            return letter;
    }
    for (char letter = 'd'; letter <= 'z'; ++letter) {
        const fs::path entry = table / entryName(letter);
        struct stat status {};
        // lstat looks at the link itself, so a dangling one counts as taken. Only ENOENT means a
        // free letter; symlink below never replaces an entry, so losing a race shows as EEXIST.
        if (::lstat(entry.c_str(), &status) == 0) continue;
        if (errno != ENOENT)
            throw systemError(SystemOperation::StartProgram, operation, entry.string(), errno);
        if (::symlink(root.c_str(), entry.c_str()) == 0) return letter;
        // Another program took the letter since the look: try the next one.
        if (errno != EEXIST)
            throw systemError(SystemOperation::StartProgram, operation, entry.string(), errno);
    }
    throw RuntimeError(ErrorNumber::PathFileAccessError, operation, table.string(),
                       "every drive letter from D: to Z: of the wine prefix is taken");
}

bool WinePrefix::driveIsCdrom(char letter) const {
    std::ifstream registry(m_folder / "system.reg");
    const std::string value = std::string("\"").append(entryName(letter)).append("\"=\"cdrom\"");
    bool inDrives = false;
    for (std::string line; std::getline(registry, line);) {
        // Each line that opens with a bracket ends the key before it. Only the start is compared,
        // because wine writes more after the closing bracket, and the file itself holds the
        // backslashes doubled.
        if (line.starts_with('[')) inDrives = line.starts_with("[Software\\\\Wine\\\\Drives]");
        else if (inDrives && line == value) return true;
    }
    return false;
}

bool WinePrefix::linkDevice(char letter, const fs::path& device) const {
    const fs::path entry = dosDevices() / (entryName(letter) + ":");
    std::error_code error;
    const fs::file_status status = fs::symlink_status(entry, error);
    if (fs::exists(status)) {
        // An entry that already leads to the device counts as unchanged, so a repeated start
        // rewrites nothing.
        if (!fs::is_symlink(status) || fs::read_symlink(entry, error) == device) return false;
    }
    // Made beside the entry and renamed over it: no moment without an entry.
    const fs::path made = dosDevices() / (entryName(letter) + ":.discmenu-" + std::to_string(::getpid()));
    // A leftover of the same name, from an earlier process with this pid, would make symlink fail.
    fs::remove(made, error);
    if (::symlink(device.c_str(), made.c_str()) != 0) return false;
    if (::rename(made.c_str(), entry.c_str()) != 0) {
        fs::remove(made, error);
        return false;
    }
    return true;
}

std::optional<std::string> pathOnWineDrive(char letter, const fs::path& root, const fs::path& path) {
    if (!path.is_absolute()) return std::nullopt;
    auto below = path.begin();
    // Walks both paths in step: with root /media/disc, /media/disc/A/B.EXE leaves `below` at A and
    // gives "D:\A\B.EXE", while /media/disc2/A stops at disc2, which a comparison of plain
    // prefixes would let through.
    for (const fs::path& component : root) {
        if (below == path.end() || *below != component) return std::nullopt;
        ++below;
    }
    std::string windows = std::string(1, static_cast<char>(letter - 'a' + 'A')) + ":";
    for (; below != path.end(); ++below) {
        // A trailing slash in `path` yields an empty last component, which would add a stray
        // backslash.
        if (below->empty()) continue;
        windows += '\\';
        windows += below->string();
    }
    if (windows.size() == 2) windows += '\\';
    return windows;
}

}  // namespace discmenu
