#pragma once
// Wine as a way of starting the disc's Windows programs (StartStrategy.h):
// it takes a program file whose header says it is a Windows or DOS program,
// plans it with the loader of wine that can run its kind here (from the
// machine's facts alone), readies its start on the disc's drive in the
// prefix (WineStart.h), and remembers the starts still under way. Where
// wine cannot run it, a program of the disc has its folder opened instead,
// by the first of the desktop's openers of files that is installed, with a
// notice of what is missing; and so it is where the start ends with a
// failure before the program runs. It does not decide what a click starts
// nor fork the program (PosixSystem does, through Spawn.h).

#include <sys/types.h>

#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/start/MachineFacts.h"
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
    // (wine, its server, DOSBox and the desktop's openers are the machine's
    // facts, handed to each call: it keeps none of its own). disc: the disc
    // as wine is to see it. helper: the menu's helper for the steps after
    // the click (WineStartCommand.h), where it is installed.
    WineStarter(WinePrefix prefix, DiscForWine disc, std::optional<std::filesystem::path> helper);

    std::optional<StartPlan> planFor(const std::string& file, bool onDisc, std::vector<std::string> arguments,
                                     const std::string& operation, const MachineFacts& facts) const override;
    std::optional<std::string> runnerOfOwnPrograms(const MachineFacts& facts) const override;
    std::optional<pid_t> underWay(const Invocation& invocation) override;
    bool startsSlowly(const Invocation& invocation) const override;
    ReadiedStart ready(const Invocation& invocation, const std::vector<std::string>& environment,
                       const std::string& operation, const MachineFacts& facts) override;
    void started(const Invocation& invocation, const ReadiedStart& readied, pid_t pid) override;

    // The warm-up of wine that the menu started (WineWarmUp.h), planned and
    // started off the menu's thread: a start on the drive that the warm-up
    // is still marking a CD-ROM drive waits for it (WineStart.h) rather
    // than meet a fixed disk.
    void setWarmUp(std::shared_future<std::optional<WineWarmUp>> warmUp) { m_warmUp = std::move(warmUp); }

    // Whether this run has started a program under wine (wine then has to
    // stay when the menu ends).
    bool startedAny() const { return m_startedAny; }

    const WinePrefix& prefix() const { return m_prefix; }
    const DiscForWine& disc() const { return m_disc; }
    const std::optional<std::filesystem::path>& helper() const { return m_helper; }

private:
    WinePrefix m_prefix;
    DiscForWine m_disc;
    std::optional<std::filesystem::path> m_helper;
    // What changes while the menu runs, read or kept as each start is
    // readied: the starts still under way, the warm-up, the drive.
    StartsUnderWay m_startsUnderWay;
    std::shared_future<std::optional<WineWarmUp>> m_warmUp;
    // The disc's drive in the prefix once this run has made it a CD-ROM
    // drive in wine's configuration; 0 before.
    char m_cdromDrive = 0;
    // Whether this run has said that the drive is a CD-ROM drive only from
    // wine's next start.
    bool m_saidCdromFromNextStart = false;
    bool m_startedAny = false;
    // The end of the set-up that a start began on a new prefix, passed to
    // that start's helper (WineDrive::setUpEnded), kept until the menu ends.
    ProcessEnd m_setUpEnded;
};

}  // namespace discmenu
