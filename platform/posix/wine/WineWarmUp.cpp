#include "platform/posix/wine/WineWarmUp.h"

#include <unistd.h>

#include <variant>

#include "app/RuntimeError.h"
#include "platform/posix/wine/WindowsProgramKind.h"
#include "platform/posix/wine/WineInstallation.h"
#include "platform/posix/wine/WineServer.h"

namespace discmenu {

namespace fs = std::filesystem;

namespace {

// $0 the server, $1 the loader, $2 the drive to mark ("d:") or empty.
constexpr const char* kWarmUp =
    "if [ -n \"$2\" ]; then \"$0\" -p0 >/dev/null 2>&1 || exit 0; "
    "nice -n 10 \"$1\" reg add 'HKLM\\Software\\Wine\\Drives' /v \"$2\" /d cdrom /f >/dev/null 2>&1; "
    "timeout 20 \"$0\" -w; fi; "
    "\"$0\" -p600 && exec nice -n 10 \"$1\" wineboot";

}  // namespace

std::optional<WineWarmUp> planWineWarmUp(const ProgramLookup& lookup, const WinePrefix& prefix,
                                         const DiscForWine& disc, std::span<const fs::path> programs) {
    if (!prefix.hasDriveTable() || !lookup.onSearchPath("wine") || wineRunsFor(prefix)) return std::nullopt;
    std::string loader;
    std::optional<WineInstallation> installation;
    for (const fs::path& program : programs) {
        std::optional<WindowsProgramKind> kind;
        try {
            kind = windowsProgramKindOf(program.string(), "warm up wine");
        } catch (const RuntimeError&) {
            continue;  // not on this disc: its click says so
        }
        if (!kind) continue;
        if (!installation) installation = wineOnSearchPath(lookup);
        const WineVerdict verdict = installation->verdictFor(*kind);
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
    const char letter = prefix.driveLeadingTo(disc.root, "warm up wine");
    if (disc.device) prefix.linkDevice(letter, *disc.device);
    if (!prefix.driveIsCdrom(letter)) warmUp.marks = letter;
    const std::string mark = warmUp.marks ? std::string(1, letter) + ":" : "";
    warmUp.start.arguments = {"/bin/sh", "-c", kWarmUp, wineserver, loader, mark};
    warmUp.start.quiet = true;
    warmUp.end.executable = wineserver;
    warmUp.end.arguments = {wineserver, "-k"};
    warmUp.end.quiet = true;
    return warmUp;
}

}  // namespace discmenu
