/*
 * Decides whether wine can take a program file, and starts those it can. invocationFor reads the
 * file's kind and builds a command line with real paths, which underWay and start later receive.
 * start works on a copy: prepareWineStart puts the disc on a drive and may put the helper in
 * front, and the result is spawned detached. What a run learns stays in the members: the
 * installation found, the drive settled, the notice given and the starts under way.
 */
#include "platform/posix/wine/WineStarter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <variant>

#include "app/RuntimeError.h"
#include "platform/posix/start/ProgramEnvironment.h"
#include "platform/posix/start/Spawn.h"
#include "platform/posix/start/SystemError.h"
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

// What Debian's `wine` script would have set for a loader started without
// it, where the user has not: wine's notes of unimplemented functions
// ("fixme") kept off the terminal.
void addWineDefaults(std::vector<std::string>& environment) {
    // The equals sign is part of the match, so a longer variable name does not count, while a
    // WINEDEBUG set to nothing does count as the user's choice.
    const bool userChose = std::any_of(environment.begin(), environment.end(), [](const std::string& entry) {
        return entry.starts_with("WINEDEBUG=");
    });
    if (!userChose) environment.emplace_back("WINEDEBUG=fixme-all");
}

}  // namespace

WineStarter::WineStarter(DiscDrive drive, std::string_view searchPath, WinePrefix prefix, DiscForWine disc,
                         std::optional<std::filesystem::path> helper)
    : m_lookup(std::move(drive), searchPath),
      m_prefix(std::move(prefix)),
      m_disc(std::move(disc)),
      m_helper(std::move(helper)) {}

const WineInstallation& WineStarter::installation() {
    if (!m_installation) m_installation = wineOnSearchPath(m_lookup);
    return *m_installation;
}

// With a wine that can run the program's kind, `<loader> <program>
// [argument]`. Otherwise a program of the disc still shows what its entry is
// for: its folder opens, and the notice says what would run it.
std::optional<Invocation> WineStarter::invocationFor(const std::string& file, bool onDisc,
                                                     std::vector<std::string> arguments,
                                                     const std::string& operation) {
    const auto kind = windowsProgramKindOf(file, operation);
    // Nothing here means the file is not of a kind for wine, which is different from a kind that
    // wine cannot run; that case ends in a folder or an error below.
    if (!kind) return std::nullopt;
    const bool wineInstalled = m_lookup.onSearchPath("wine").has_value();
    std::string missing;
    if (wineInstalled) {
        const WineVerdict verdict = installation().verdictFor(*kind);
        if (const auto* loader = std::get_if<WineLoader>(&verdict)) {
            // The caller's arguments move behind the loader and the file: {"/s"} becomes {loader,
            // file, "/s"}. prepareWineStart relies on the loader being first, as it rewrites only
            // what follows.
            arguments.insert(arguments.begin(), {loader->executable, file});
            Invocation invocation;
            invocation.executable = loader->executable;
            invocation.arguments = std::move(arguments);
            // Points back at this object, so the invocation must not be used after the starter is
            // gone.
            invocation.strategy = this;
            return invocation;
        }
        missing = std::get<CannotRun>(verdict).missing;
    }
    if (onDisc) {
        const std::string folder = std::filesystem::path(file).parent_path().string();
        // Without an opener for the folder, control falls through to the same errors as for a
        // program that is not on the disc.
        if (auto opener = m_lookup.folderOpener(folder)) {
            if (wineInstalled) {
                opener->notice = "discmenu: opened the folder " + folder + " instead of its program " + file +
                                 ", " + std::string(describe(*kind)) + ", which wine cannot run here: " + missing;
                opener->cannotRun = missing;
            } else {
                opener->notice = "discmenu: opened the folder " + folder + " instead of its program " + file +
                                 ", a Windows program: with wine installed, the disc's own program would run";
            }
            return opener;
        }
    }
    if (wineInstalled)
        throw RuntimeError(ErrorNumber::InvalidFileFormat, operation, file,
                           std::string(describe(*kind)) + ", which wine cannot run here: " + missing);
    throw RuntimeError(ErrorNumber::InvalidFileFormat, operation, file,
                       "a Windows program, and wine is not installed (not on PATH)");
}

// Wine's own programs run with the 64-bit loader where there is one.
std::optional<std::string> WineStarter::runnerOfOwnPrograms() {
    WineVerdict verdict = installation().verdictFor(WindowsProgramKind::Pe32Plus);
    // The 32-bit kind is asked about only when the 64-bit one is refused; if both are refused, the
    // result is empty.
    if (std::holds_alternative<CannotRun>(verdict)) verdict = installation().verdictFor(WindowsProgramKind::Pe32);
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

pid_t WineStarter::start(const Invocation& invocation, std::vector<std::string> environment,
                         const std::string& operation) {
    // The key and the loader are taken from the untouched invocation, because the copy below may
    // end up with drive paths and the helper as its executable.
    const std::string key = startKey(invocation);
    const std::string loader = invocation.executable;
    WineRun wine{.wineserver = wineserverFor(loader, m_lookup), .helper = m_helper, .cdromKnown = m_cdromDrive != 0};
    // valid() comes first because waiting on a future that was never set is undefined. The wait of
    // zero keeps the click from blocking: a warm-up not yet ready is left out, and the defaults 0
    // and -1 stand for none.
    if (m_warmUp.valid() && m_warmUp.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        if (const auto& warmUp = m_warmUp.get()) {
            wine.warmUpMarks = warmUp->marks;
            wine.warmUpMarked = warmUp->marked;
        }
    Invocation started = invocation;
    const WineDrive drive = prepareWineStart(started, m_prefix, m_disc, wine, environmentForProgram(environment, ""),
                                             operation);
    m_cdromDrive = drive.letter;
    // Said once in a run, however many starts meet a wine already running. The drive letter is
    // kept in lower case and shown in upper case, 'd' as 'D'.
    if (drive.cdromFromNextStart && !m_saidCdromFromNextStart) {
        m_saidCdromFromNextStart = true;
        std::fprintf(stderr,
                     "discmenu: wine was running already for %s: the disc's drive %c: is a CD-ROM "
                     "drive to its programs once that wine has ended and starts again\n",
                     m_prefix.folder().c_str(), static_cast<char>(drive.letter - 'a' + 'A'));
    }
    // Added after prepareWineStart, so this default goes to the program's start and is not put
    // into the environment handed to the set-up.
    addWineDefaults(environment);
    const SpawnResult result = startDetached(started, environment);
    if (result.error != 0)
        throw systemError(SystemOperation::StartProgram, operation, started.executable, result.error);
    // Reached only when the spawn succeeded, so a failed start is neither counted nor listed as
    // under way.
    m_startedAny = true;
    m_startsUnderWay.started(key, result.pid, starterNames(loader, m_helper));
    return result.pid;
}

}  // namespace discmenu
