#pragma once
// The real System: the current directory is the process's own (chdir and
// getcwd), shared by every window and inherited by started programs;
// programs start through ProgramLookup and startDetached, Windows programs
// under wine with the disc as a drive of the wine prefix (WineStart.h).
// Paths are resolved on one DiscDrive, fixed at construction.

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "actions/System.h"
#include "platform/posix/drive/DiscDrive.h"
#include "platform/posix/start/ProgramLookup.h"
#include "platform/posix/start/StartupNotifier.h"
#include "platform/posix/wine/StartsUnderWay.h"
#include "platform/posix/wine/WinePrefix.h"
#include "platform/posix/wine/WineWarmUp.h"

namespace discmenu {

class PosixSystem final : public System {
public:
    // searchPath: where bare program names are looked up (PATH, see
    // ProgramLookup). notifier may be null: then no startup id is passed.
    // winePrefix: the prefix that the wine on the search path uses.
    // environment: what started programs inherit ("NAME=value" entries),
    // the one the menu was started with (ProgramEnvironment.h).
    // discDevice: the block device the disc is mounted from, where it is
    // one (discDeviceAt): wine's programs read the disc's label from it.
    PosixSystem(DiscDrive drive, std::string_view searchPath,
                std::unique_ptr<StartupNotifier> notifier, WinePrefix winePrefix,
                std::vector<std::string> environment,
                std::optional<std::filesystem::path> discDevice = std::nullopt);

    const DiscDrive& drive() const { return m_drive; }

    // Throws RuntimeError 76 "Path not found" for a folder that is absent or
    // no folder, 68 "Device unavailable" for a disc that cannot be read.
    void setCurrentDirectory(std::u16string_view rootRelativeFolder) override;

    // getcwd, as UTF-16. Throws RuntimeError when the current directory is
    // gone (the disc was taken out).
    std::u16string currentDirectory() override;

    // Returns the started program's pid. Throws RuntimeError before
    // returning when the program is not found or cannot be executed; see
    // ProgramLookup, WineStart and startDetached. Where a Windows program
    // cannot run here and its folder opens instead, what is missing is said
    // once per run: one line on stderr and a desktop notification.
    // A Windows program whose last start is still under way (StartsUnderWay)
    // is not started again: its start's pid is returned.
    TaskId startProgram(std::u16string_view commandLine, ShowState showState) override;

    // The warm-up of wine that the menu started (WineWarmUp.h), planned and
    // started off the menu's thread: a start on the drive that the warm-up
    // is still marking a CD-ROM drive waits for it (WineStart.h) rather
    // than meet a fixed disk.
    void setWarmUp(std::shared_future<std::optional<WineWarmUp>> warmUp) { m_warmUp = std::move(warmUp); }

    // Whether this run has started a program under wine (wine then has to
    // stay when the menu ends).
    bool startedUnderWine() const { return m_startedUnderWine; }

private:
    DiscDrive m_drive;
    ProgramLookup m_lookup;
    std::unique_ptr<StartupNotifier> m_notifier;
    WinePrefix m_winePrefix;
    std::vector<std::string> m_environment;
    std::optional<std::filesystem::path> m_discDevice;
    StartsUnderWay m_startsUnderWay;
    std::shared_future<std::optional<WineWarmUp>> m_warmUp;
    // The reasons why a program cannot run that have been said this run.
    std::set<std::string> m_saidCannotRun;
    // The disc's drive in the prefix once this run has made it a CD-ROM
    // drive in wine's configuration; 0 before.
    char m_cdromDrive = 0;
    // Whether this run has said that the drive is a CD-ROM drive only from
    // wine's next start.
    bool m_saidCdromFromNextStart = false;
    bool m_startedUnderWine = false;

    void say(const Invocation& invocation);
};

}  // namespace discmenu
