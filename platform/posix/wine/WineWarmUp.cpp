#include "platform/posix/wine/WineWarmUp.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <variant>

#include "app/RuntimeError.h"
#include "platform/posix/wine/WindowsProgramKind.h"

namespace discmenu {

namespace fs = std::filesystem;

bool wineRunsFor(const WinePrefix& prefix) {
    struct stat status {};
    if (::stat(prefix.folder().c_str(), &status) != 0) return false;
    char name[64];
    std::snprintf(name, sizeof name, "server-%llx-%llx", static_cast<unsigned long long>(status.st_dev),
                  static_cast<unsigned long long>(status.st_ino));
    std::error_code error;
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

std::string wineserverFor(const std::string& loader, const ProgramLookup& lookup) {
    const fs::path folder = fs::path(loader).parent_path();
    for (const char* name : {"wineserver64", "wineserver32", "wineserver"}) {
        const fs::path candidate = folder / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return lookup.onSearchPath("wineserver").value_or("");
}

std::optional<WineWarmUp> planWineWarmUp(const ProgramLookup& lookup, const WinePrefix& prefix,
                                         std::span<const fs::path> programs) {
    if (!prefix.hasDriveTable() || !lookup.onSearchPath("wine") || wineRunsFor(prefix)) return std::nullopt;
    std::string loader;
    for (const fs::path& program : programs) {
        std::optional<WindowsProgramKind> kind;
        try {
            kind = windowsProgramKindOf(program.string(), "warm up wine");
        } catch (const RuntimeError&) {
            continue;  // not on this disc: its click says so
        }
        if (!kind) continue;
        const WineVerdict verdict = lookup.wine().verdictFor(*kind);
        if (const auto* found = std::get_if<WineLoader>(&verdict)) {
            loader = found->executable;
            break;
        }
    }
    if (loader.empty()) return std::nullopt;
    const std::string wineserver = wineserverFor(loader, lookup);
    if (wineserver.empty()) return std::nullopt;

    WineWarmUp warmUp;
    warmUp.wineserver = wineserver;
    warmUp.loader = loader;
    warmUp.start.executable = "/bin/sh";
    warmUp.start.arguments = {"/bin/sh", "-c", "\"$0\" -p600 && exec nice -n 10 \"$1\" wineboot",
                              wineserver, loader};
    warmUp.start.quiet = true;
    warmUp.end.executable = wineserver;
    warmUp.end.arguments = {wineserver, "-k"};
    warmUp.end.quiet = true;
    return warmUp;
}

}  // namespace discmenu
