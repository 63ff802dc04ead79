#include "platform/posix/wine/WineLife.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "base/RuntimeError.h"
#include "platform/posix/drive/MountedMedia.h"
#include "platform/posix/start/ProgramEnvironment.h"
#include "platform/posix/process/ProcessEnd.h"
#include "platform/posix/process/Spawn.h"
#include "platform/posix/start/SystemError.h"
#include "platform/posix/wine/WineStartCommand.h"

namespace discmenu {

namespace {

DiscForWine discForWine(const DiscDrive& drive, const std::filesystem::path& mountTable) {
    std::ifstream table(mountTable);
    return DiscForWine{drive.root(), discDeviceAt(table, drive.root())};
}

// Reading the programs' headers takes a few milliseconds, longer on a disc
// that spins up: so off the menu's thread.
// Gives the warm-up when one was started. Where the disc can have no drive
// in the prefix, that is said; the click says it again when it meets it.
// The warm-up holds the write end of a pipe until its steps are done, and
// the menu keeps the read end (WineWarmUp::marked) until it ends.
std::optional<WineWarmUp> warmUp(const WineLife::Settings& settings, const WinePrefix& prefix,
                                 const DiscForWine& disc, const std::optional<std::filesystem::path>& helper,
                                 const std::vector<std::string>& environment) {
    try {
        std::vector<std::filesystem::path> programs;
        for (const std::u16string_view program : settings.programs)
            programs.push_back(settings.drive.resolve(program));
        auto planned = planWineWarmUp(settings.facts, prefix, disc, programs, helper);
        if (!planned) return std::nullopt;
        int marking[2] = {-1, -1};
        if (::pipe2(marking, O_CLOEXEC) != 0)
            throw systemError(SystemOperation::StartProgram, "warm up wine", planned->start.executable, errno);
        planned->start.passedDescriptor = marking[1];
        const SpawnResult started = startDetached(planned->start, environment);
        if (marking[1] >= 0) ::close(marking[1]);
        if (started.error != 0) {
            if (marking[0] >= 0) ::close(marking[0]);
            throw systemError(SystemOperation::StartProgram, "warm up wine", planned->start.executable,
                              started.error);
        }
        planned->pid = started.pid;
        planned->ended = ProcessEnd(started.pid);
        planned->marked = marking[0];
        return planned;
    } catch (const RuntimeError& error) {
        std::fprintf(stderr, "discmenu: wine is not warmed up: %s\n", error.message().c_str());
    }
    return std::nullopt;
}

}  // namespace

WineLife::WineLife(Settings settings) : m_environment(environmentForProgram(settings.environment)) {
    const WinePrefix prefix = WinePrefix::fromEnvironment(settings.winePrefix ? settings.winePrefix->c_str() : nullptr,
                                                          settings.home ? settings.home->c_str() : nullptr);
    const DiscForWine disc = discForWine(settings.drive, settings.mountTable);
    std::error_code unreadable;  // then no helper is found, and what needs it says so
    const auto helper = settings.helper ? settings.helper
                                        : wineStartHelperBeside(std::filesystem::read_symlink("/proc/self/exe", unreadable));
    m_starter = std::make_shared<WineStarter>(prefix, disc, helper);
    m_warmUp = std::async(std::launch::async, [settings = std::move(settings), prefix, disc, helper,
                                               environment = m_environment] {
                   return warmUp(settings, prefix, disc, helper, environment);
               }).share();
    m_starter->setWarmUp(m_warmUp);
}

WineLife::~WineLife() {
    const auto& warmUp = m_warmUp.get();
    if (!warmUp) return;
    // First the warm-up learns that the menu has ended, so that it starts no
    // wine that stays after the end below has passed: with the menu's
    // opening cut short, it may still be marking the drive.
    if (warmUp->marked >= 0) ::close(warmUp->marked);
    if (!m_starter->startedAny()) {
        // Its end waits for the warm-up's own end: the warm-up may still be
        // starting wine's services. Where the kernel gave no descriptor for
        // that, it ends wine at once.
        Invocation end = warmUp->end;
        end.passedDescriptor = warmUp->ended.descriptor();
        startDetached(end, m_environment);
    }
}

}  // namespace discmenu
