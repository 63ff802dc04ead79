#include "platform/posix/wine/WineStarter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <variant>

#include "base/RuntimeError.h"
#include "platform/posix/wine/WindowsProgramKind.h"
#include "platform/posix/wine/WineServer.h"

namespace discmenu {

namespace {

// What a start under wine starts: the program and its arguments, as real
// paths, before they become paths on the disc's drive.
std::string startKey(const Invocation& invocation) {
    // The loader at index 0 is left out, and each argument ends in a newline, so {"/usr/bin/wine",
    // "/media/disc/setup.exe", "/s"} gives "/media/disc/setup.exe\n/s\n". The key stays the same
    // whichever loader is used.
    std::string key;
    for (std::size_t i = 1; i < invocation.arguments.size(); ++i) key += invocation.arguments[i] + '\n';
    return key;
}

}  // namespace

WineStarter::WineStarter(WinePrefix prefix, DiscForWine disc, std::optional<std::filesystem::path> helper)
    : m_prefix(std::move(prefix)), m_disc(std::move(disc)), m_helper(std::move(helper)) {}

// With a wine that can run the program's kind, `<loader> <program>
// [argument]`, and where that start ends with a failure before the program
// runs (a loader of a kind the menu cannot judge, which lacks the part that
// the program needs), its folder opens as below. Otherwise a program of the
// disc still shows what its entry is for: its folder opens, and the notice
// says what would run it.
std::optional<StartPlan> WineStarter::planFor(const std::string& file, bool onDisc,
                                              std::vector<std::string> arguments,
                                              const std::string& operation, const MachineFacts& facts) const {
    const auto kind = windowsProgramKindOf(file, operation);
    if (!kind) return std::nullopt;
    const bool wineInstalled = facts.program("wine").has_value();
    const std::string folder = std::filesystem::path(file).parent_path().string();
    const auto folderInstead = [&](std::string why, std::string reason) {
        return FolderInstead{.opener = facts.folderOpener(folder),
                             .notice = "discmenu: opened the folder " + folder + " instead of its program " + file +
                                       ", " + why,
                             .reason = std::move(reason)};
    };
    std::string missing;
    if (wineInstalled) {
        const WineVerdict verdict = verdictFor(facts.wine, *kind);
        if (const auto* loader = std::get_if<WineLoader>(&verdict)) {
            arguments.insert(arguments.begin(), {loader->executable, file});
            StrategyStart start{.invocation = {.executable = loader->executable, .arguments = std::move(arguments)}};
            if (onDisc) {
                const std::string failed = "wine (" + loader->executable + ") ended with a failure before it ran";
                start.ifItFails = folderInstead(std::string(describe(*kind)) + ": " + failed, failed);
            }
            return start;
        }
        missing = std::get<CannotRun>(verdict).missing;
    }
    if (onDisc) {
        FolderInstead instead =
            wineInstalled ? folderInstead(std::string(describe(*kind)) + ", which wine cannot run here: " + missing,
                                          missing)
                          : folderInstead("a Windows program: with wine installed, the disc's own program would run",
                                          "");
        if (instead.opener) return instead;
    }
    if (wineInstalled)
        throw RuntimeError(ErrorNumber::InvalidFileFormat, operation, file,
                           std::string(describe(*kind)) + ", which wine cannot run here: " + missing);
    throw RuntimeError(ErrorNumber::InvalidFileFormat, operation, file,
                       "a Windows program, and wine is not installed (not on PATH)");
}

// Wine's own programs run with the 64-bit loader where there is one.
std::optional<std::string> WineStarter::runnerOfOwnPrograms(const MachineFacts& facts) const {
    WineVerdict verdict = verdictFor(facts.wine, WindowsProgramKind::Pe32Plus);
    if (std::holds_alternative<CannotRun>(verdict)) verdict = verdictFor(facts.wine, WindowsProgramKind::Pe32);
    if (const auto* loader = std::get_if<WineLoader>(&verdict)) return loader->executable;
    return std::nullopt;
}

std::optional<pid_t> WineStarter::underWay(const Invocation& invocation) {
    // Expects the invocation as invocationFor made it: start files its key under the real paths,
    // so one already rewritten to drive paths would not match.
    return m_startsUnderWay.underWay(startKey(invocation));
}

// The first start on a new prefix waits for wine's set-up (10 to 30 s).
bool WineStarter::startsSlowly(const Invocation&) const { return !m_prefix.hasDriveTable(); }

ReadiedStart WineStarter::ready(const Invocation& invocation, const std::vector<std::string>& environment,
                                const std::string& operation, const MachineFacts& facts) {
    const std::string loader = invocation.executable;
    WineRun wine{.wineserver = wineserverFor(loader, facts), .helper = m_helper, .cdromKnown = m_cdromDrive != 0};
    if (m_warmUp.valid() && m_warmUp.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        if (const auto& warmUp = m_warmUp.get()) {
            wine.warmUpMarks = warmUp->marks;
            wine.warmUpMarked = warmUp->marked;
        }
    ReadiedStart readied{.invocation = invocation, .starters = starterNames(loader, m_helper)};
    WineDrive drive = prepareWineStart(readied.invocation, m_prefix, m_disc, wine, environment, operation);
    if (drive.setUpEnded.descriptor() >= 0) m_setUpEnded = std::move(drive.setUpEnded);
    m_cdromDrive = drive.letter;
    if (drive.cdromFromNextStart && !m_saidCdromFromNextStart) {
        m_saidCdromFromNextStart = true;
        std::fprintf(stderr,
                     "discmenu: wine was running already for %s: the disc's drive %c: is a CD-ROM "
                     "drive to its programs once that wine has ended and starts again\n",
                     m_prefix.folder().c_str(), static_cast<char>(drive.letter - 'a' + 'A'));
    }
    return readied;
}

void WineStarter::started(const Invocation& invocation, const ReadiedStart& readied, pid_t pid) {
    m_startedAny = true;
    m_startsUnderWay.started(startKey(invocation), pid, readied.starters);
}

}  // namespace discmenu
