#pragma once
// The real System: the current directory is the process's own (chdir and
// getcwd), shared by every window and inherited by started programs. A
// start is planned by ProgramLookup (StartPlan.h) from the command line,
// the current directory and the machine's facts, and carried out here,
// every program executed through the one spawner (Spawn.h): an invocation
// as it is, a folder opened instead by FolderOpening, a start of the way of
// starting (StartStrategy.h: the disc's Windows programs under wine) as
// that way readies it, watched (StartWatch.h) where a failed start is to
// open the folder. Paths are resolved on one DiscDrive, and the facts read
// once, both fixed at construction.

#include <memory>
#include <string>
#include <vector>

#include "base/System.h"
#include "platform/posix/drive/DiscDrive.h"
#include "platform/posix/start/FolderOpening.h"
#include "platform/posix/start/MachineFacts.h"
#include "platform/posix/start/ProgramLookup.h"
#include "platform/posix/start/StartStrategy.h"
#include "platform/posix/start/StartupNotifier.h"

namespace discmenu {

class PosixSystem final : public System {
public:
    // facts: what this machine has (MachineFacts.h), read once for the run.
    // notifier may be null: then no startup id is passed.
    // environment: what started programs inherit ("NAME=value" entries),
    // the one the menu was started with (ProgramEnvironment.h).
    // strategy: the way of starting that the plan offers every program
    // file (the disc's Windows programs); may be null.
    PosixSystem(DiscDrive drive, MachineFacts facts, std::unique_ptr<StartupNotifier> notifier,
                std::vector<std::string> environment, std::shared_ptr<StartStrategy> strategy);

    const DiscDrive& drive() const { return m_drive; }

    // Throws RuntimeError 76 "Path not found" for a folder that is absent or
    // no folder, 68 "Device unavailable" for a disc that cannot be read.
    void setCurrentDirectory(std::u16string_view rootRelativeFolder) override;

    // getcwd, as UTF-16. Throws RuntimeError when the current directory is
    // gone (the disc was taken out).
    std::u16string currentDirectory() override;

    // Throws RuntimeError before
    // returning when the program is not found or cannot be executed; see
    // ProgramLookup, the way of starting and Spawn.h. Where a program
    // cannot run here, or its start under wine fails before it runs, and
    // its folder opens instead, what is missing is said once per run: one
    // line on stderr and a desktop notification.
    // A program of the way of starting whose last start is still under way
    // is not started again.
    void startProgram(std::u16string_view commandLine) override;

    // The same, with the pid of the start: of the program, of the way of
    // starting's process that becomes it, or of the start still under way;
    // -1 where a folder opened instead. For those who wait for the program.
    pid_t start(std::u16string_view commandLine);

private:
    DiscDrive m_drive;
    const MachineFacts m_facts;
    std::shared_ptr<StartStrategy> m_strategy;
    ProgramLookup m_lookup;
    std::unique_ptr<StartupNotifier> m_notifier;
    std::vector<std::string> m_environment;
    // Shared with the watchers of starts that may fail (StartWatch.h).
    std::shared_ptr<FolderOpening> m_folders;
};

}  // namespace discmenu
