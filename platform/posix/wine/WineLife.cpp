#include "platform/posix/wine/WineLife.h"

#include <cstdio>
#include <fstream>

#include "app/RuntimeError.h"
#include "platform/posix/drive/MountedMedia.h"
#include "platform/posix/start/ProgramEnvironment.h"
#include "platform/posix/start/Spawn.h"

namespace discmenu {

namespace {

DiscForWine discForWine(const DiscDrive& drive, const std::filesystem::path& mountTable) {
    std::ifstream table(mountTable);
    return DiscForWine{drive.root(), discDeviceAt(table, drive.root())};
}

// Reading the programs' headers and asking the kernel take a few
// milliseconds, longer on a disc that spins up: so off the menu's thread.
// Gives the warm-up when one was started. Where the disc can have no drive
// in the prefix, that is said; the click says it again when it meets it.
std::optional<WineWarmUp> warmUp(const WineLife::Settings& settings, const WinePrefix& prefix,
                                 const DiscForWine& disc, const std::vector<std::string>& environment) {
    try {
        std::vector<std::filesystem::path> programs;
        for (const std::u16string_view program : settings.programs)
            programs.push_back(settings.drive.resolve(program));
        auto planned = planWineWarmUp(ProgramLookup(settings.drive, settings.searchPath), prefix, disc, programs);
        if (!planned) return std::nullopt;
        const SpawnResult started = startDetached(planned->start, environment);
        if (started.error != 0) return std::nullopt;
        planned->pid = started.pid;
        return planned;
    } catch (const RuntimeError& error) {
        std::fprintf(stderr, "discmenu: wine is not warmed up: %s\n", error.message().c_str());
    }
    return std::nullopt;
}

}  // namespace

WineLife::WineLife(Settings settings) : m_environment(environmentForProgram(settings.environment, "")) {
    const WinePrefix prefix = WinePrefix::fromEnvironment(settings.winePrefix ? settings.winePrefix->c_str() : nullptr,
                                                          settings.home ? settings.home->c_str() : nullptr);
    const DiscForWine disc = discForWine(settings.drive, settings.mountTable);
    m_starter = std::make_shared<WineStarter>(settings.drive, settings.searchPath, prefix, disc);
    m_warmUp = std::async(std::launch::async, [settings = std::move(settings), prefix, disc,
                                               environment = m_environment] {
                   return warmUp(settings, prefix, disc, environment);
               }).share();
    m_starter->setWarmUp(m_warmUp);
}

WineLife::~WineLife() {
    if (const auto& warmUp = m_warmUp.get(); warmUp && !m_starter->startedAny())
        startDetached(warmUp->end, m_environment);
}

}  // namespace discmenu
