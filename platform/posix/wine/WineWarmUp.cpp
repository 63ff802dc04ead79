/*
 * Picks the loader for the first program that wine can run here, finds the server that goes with
 * it, and builds two helper command lines from that pair: one to warm wine up and one to end it.
 * Nothing is started here; the caller runs both. Each check that can return nothing comes before
 * the disc gets its drive, so a declined warm-up leaves the prefix's drives alone.
 */
#include "platform/posix/wine/WineWarmUp.h"

#include <unistd.h>

#include <variant>

#include "base/RuntimeError.h"
#include "platform/posix/wine/WindowsProgramKind.h"
#include "platform/posix/wine/WineInstallation.h"
#include "platform/posix/wine/WineServer.h"
#include "platform/posix/wine/WineStartCommand.h"

namespace discmenu {

namespace fs = std::filesystem;

std::optional<WineWarmUp> planWineWarmUp(const MachineFacts& facts, const WinePrefix& prefix,
                                         const DiscForWine& disc, std::span<const fs::path> programs,
                                         const std::optional<fs::path>& helper) {
    if (!helper || !prefix.hasDriveTable() || !facts.program("wine") || wineRunsFor(prefix))
        return std::nullopt;
    std::string loader;
    for (const fs::path& program : programs) {
        std::optional<WindowsProgramKind> kind;
        try {
            kind = windowsProgramKindOf(program.string(), "warm up wine");
        } catch (const RuntimeError&) {
            continue;  // not on this disc: its click says so
        }
        // No kind means not a Windows program, so the search goes on, as it does after a CannotRun
        // verdict.
        if (!kind) continue;
        const WineVerdict verdict = verdictFor(facts.wine, *kind);
        if (const auto* found = std::get_if<WineLoader>(&verdict)) {
            loader = found->executable;
            break;
        }
    }
    if (loader.empty()) return std::nullopt;
    const std::string wineserver = wineserverFor(loader, facts);
    if (wineserver.empty()) return std::nullopt;

    WineWarmUp warmUp;
    warmUp.wineserver = wineserver;
    warmUp.loader = loader;
    const char letter = prefix.driveLeadingTo(disc.root, "warm up wine");
    if (disc.device) prefix.linkDevice(letter, *disc.device);
    // For letter 'd' not yet a CD-ROM drive, marks is 'd', the plan WarmUpMarks and the drive
    // "d:"; otherwise marks stays 0, with WarmUp and an empty drive.
    if (!prefix.driveIsCdrom(letter)) warmUp.marks = letter;
    const WineStartCommand command{.plan = warmUp.marks ? winesteps::Plan::WarmUpMarks : winesteps::Plan::WarmUp,
                                   .prefix = prefix.folder(),
                                   .server = wineserver,
                                   .loader = loader,
                                   .drive = warmUp.marks ? std::string(1, letter) + ":" : ""};
    warmUp.start.executable = helper->string();
    warmUp.start.arguments = command.arguments(warmUp.start.executable);
    warmUp.start.quiet = true;
    // The copy keeps the same prefix and server, so the end reaches the server that the warm-up
    // started; EndWarmUp has no mark step and needs no drive.
    WineStartCommand end = command;
    end.plan = winesteps::Plan::EndWarmUp;
    end.drive.clear();
    warmUp.end.executable = helper->string();
    warmUp.end.arguments = end.arguments(warmUp.end.executable);
    warmUp.end.quiet = true;
    return warmUp;
}

}  // namespace discmenu
