#pragma once
// A way of starting programs that this machine cannot simply execute (the
// disc's Windows programs, which wine runs). ProgramLookup offers it every
// program file it finds and the stand-in commands marked as its own, and
// takes the plan it makes (StartPlan.h); PosixSystem hands it back the
// starts it planned. The start folder knows that
// such a way exists, not what it needs: wine/WineStarter.h is the one there
// is.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/posix/process/Invocation.h"
#include "platform/posix/start/StartPlan.h"

namespace discmenu {

class ProgramLookup;

// A start that a way of starting made (StartStrategy::start).
struct StrategyStarted {
    pid_t pid = -1;
    // The names (as /proc/<pid>/comm gives them) that the process bears
    // while it is still getting the program going, before the program
    // itself runs: its end under one of them is a failed start.
    std::vector<std::string> starters;
};

class StartStrategy {
public:
    virtual ~StartStrategy() = default;

    // The plan for `file` with its `arguments` (the menu's, as real paths),
    // or nothing where `file` is not one of its programs: a StrategyStart
    // that names this way, or a FolderInstead where the program cannot run
    // here. onDisc: the command line named a file on the disc's drive.
    // Throws RuntimeError, naming `operation`, for one of its programs that
    // can neither run nor be stood in for. `lookup` is the menu's, whose
    // search path and openers the way uses too: it keeps none of its own.
    virtual std::optional<StartPlan> planFor(const std::string& file, bool onDisc,
                                             std::vector<std::string> arguments, const std::string& operation,
                                             const ProgramLookup& lookup) = 0;

    // The executable that runs a stand-in command marked as this way's own
    // program (StandInCommand::ownProgram), before that program; nothing
    // where it cannot run here.
    virtual std::optional<std::string> runnerOfOwnPrograms(const ProgramLookup& lookup) = 0;

    // For an invocation this way made: the process of a start of the same
    // program and arguments that is still getting the program going (a
    // second click would start a second copy).
    virtual std::optional<pid_t> underWay(const Invocation& invocation) = 0;

    // Whether the start of `invocation` will take long enough (seconds)
    // that the desktop should show that it is on its way.
    virtual bool startsSlowly(const Invocation& invocation) const = 0;

    // Starts an invocation this way made with `environment` ("NAME=value"
    // entries, ProgramEnvironment.h), and `startupId` for the process that
    // shows the program's window (empty for none): detached, or as the
    // menu's own child where `watched` (the caller then waits for its end,
    // StartWatch.h). Throws RuntimeError naming `operation` when it cannot
    // be started.
    virtual StrategyStarted start(const Invocation& invocation, std::vector<std::string> environment,
                                  const std::string& startupId, const std::string& operation, bool watched,
                                  const ProgramLookup& lookup) = 0;
};

}  // namespace discmenu
