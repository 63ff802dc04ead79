/*
 * Tells whether a wine server is up for a prefix by searching the processes' current directories,
 * and picks the server program that matches a loader. wineserverBeside looks on the disk, whereas
 * wineserverFor only compares the loader with the facts already gathered. Both fall back to the
 * search path's server, then to an empty string.
 */
#include "platform/posix/wine/WineServer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace discmenu {

namespace fs = std::filesystem;

bool wineRunsFor(const WinePrefix& prefix) {
    struct stat status {};
    if (::stat(prefix.folder().c_str(), &status) != 0) return false;
    // Device 0x801 and inode 0x1a2b give "server-801-1a2b".
    char name[64];
    std::snprintf(name, sizeof name, "server-%llx-%llx", static_cast<unsigned long long>(status.st_dev),
                  static_cast<unsigned long long>(status.st_ino));
    std::error_code error;
    // A failure to read /proc ends the walk, and the answer is then false.
    for (fs::directory_iterator entry("/proc", error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string pid = entry->path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code unreadable;  // another user's process, or one that has ended
        const fs::path directory = fs::read_symlink(entry->path() / "cwd", unreadable);
        if (!unreadable && directory.filename() == name) return true;
    }
    return false;
}

std::string wineserverFor(const std::string& loader, const MachineFacts& facts) {
    // The last branch makes the whole expression a temporary string, which the reference keeps
    // alive until the function returns.
    const std::string& beside = loader == facts.wine.loader64   ? facts.wine.server64
                                : loader == facts.wine.loader32 ? facts.wine.server32
                                                                : std::string();
    if (!beside.empty()) return beside;
    return facts.program("wineserver").value_or("");
}

std::string wineserverBeside(const std::string& loader, const MachineFacts& facts) {
    const fs::path folder = fs::path(loader).parent_path();
    // The order decides where a folder holds several: wineserver64 wins.
    for (const char* name : {"wineserver64", "wineserver32", "wineserver"}) {
        const fs::path candidate = folder / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return facts.program("wineserver").value_or("");
}

}  // namespace discmenu
