#pragma once
// Wine as a way of starting the disc's Windows programs (StartStrategy.h):
// it takes a program file whose header says it is a Windows or DOS program,
// starts it with the loader of wine that can run its kind here, on the
// disc's drive in the prefix (WineStart.h), and remembers the starts still
// under way. Where wine cannot run it, a program of the disc has its folder
// opened instead, by the first of the desktop's openers of files on the
// search path, with a notice of what is missing; and so it is where the
// start ends with a failure before the program runs. It does not decide what a
// click starts nor fork itself (Spawn.h does).

#include <sys/types.h>

#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/start/ProgramLookup.h"
#include "platform/posix/start/StartStrategy.h"
#include "platform/posix/wine/StartsUnderWay.h"
#include "platform/posix/wine/WineInstallation.h"
#include "platform/posix/wine/WinePrefix.h"
#include "platform/posix/wine/WineStart.h"
#include "platform/posix/wine/WineWarmUp.h"

namespace discmenu {

class WineStarter final : public StartStrategy {
public:
    // prefix: the prefix that the wine on the menu's search path uses
    // (wine, its server, DOSBox and the desktop's openers are looked up by
    // the menu's lookup, handed to each call). disc: the disc as wine is to
    // see it. helper: the menu's helper for the steps after the click
    // (WineStartCommand.h), where it is installed. installation: what this
    // machine runs, where it is known already.
    WineStarter(WinePrefix prefix, DiscForWine disc, std::optional<std::filesystem::path> helper,
                std::optional<WineInstallation> installation = std::nullopt);

    std::optional<StartPlan> planFor(const std::string& file, bool onDisc, std::vector<std::string> arguments,
                                     const std::string& operation, const ProgramLookup& lookup) override;
    std::optional<std::string> runnerOfOwnPrograms(const ProgramLookup& lookup) override;
    std::optional<pid_t> underWay(const Invocation& invocation) override;
    bool startsSlowly(const Invocation& invocation) const override;
    StrategyStarted start(const Invocation& invocation, std::vector<std::string> environment,
                          const std::string& startupId, const std::string& operation, bool watched,
                          const ProgramLookup& lookup) override;

    // The warm-up of wine that the menu started (WineWarmUp.h), planned and
    // started off the menu's thread: a start on the drive that the warm-up
    // is still marking a CD-ROM drive waits for it (WineStart.h) rather
    // than meet a fixed disk.
    void setWarmUp(std::shared_future<std::optional<WineWarmUp>> warmUp) { m_warmUp = std::move(warmUp); }

    // Whether this run has started a program under wine (wine then has to
    // stay when the menu ends).
    bool startedAny() const { return m_startedAny; }

    // What this machine can run under wine, read once for the run: the
    // value given at construction, else the one found off the menu's thread
    // at its start (setInstallation), else found on first use (a few
    // milliseconds; see WineInstallation::find).
    const WineInstallation& installation(const ProgramLookup& lookup);
    void setInstallation(std::shared_future<WineInstallation> found) { m_found = std::move(found); }

    const WinePrefix& prefix() const { return m_prefix; }
    const DiscForWine& disc() const { return m_disc; }
    const std::optional<std::filesystem::path>& helper() const { return m_helper; }

private:
    WinePrefix m_prefix;
    DiscForWine m_disc;
    std::optional<std::filesystem::path> m_helper;
    std::optional<WineInstallation> m_installation;
    std::shared_future<WineInstallation> m_found;
    StartsUnderWay m_startsUnderWay;
    std::shared_future<std::optional<WineWarmUp>> m_warmUp;
    // The disc's drive in the prefix once this run has made it a CD-ROM
    // drive in wine's configuration; 0 before.
    char m_cdromDrive = 0;
    // Whether this run has said that the drive is a CD-ROM drive only from
    // wine's next start.
    bool m_saidCdromFromNextStart = false;
    bool m_startedAny = false;
};

}  // namespace discmenu
