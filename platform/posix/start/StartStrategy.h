#pragma once
// A way of starting programs that this machine cannot simply execute (the
// disc's Windows programs, which wine runs). ProgramLookup offers it every
// program file it finds and the stand-in commands marked as its own, and
// takes the plan it makes (StartPlan.h), from the machine's facts alone;
// PosixSystem has it ready the starts it planned, executes them itself and
// tells it of each start. The start folder knows that such a way exists,
// not what it needs: wine/WineStarter.h is the one there is.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/posix/process/Invocation.h"
#include "platform/posix/start/MachineFacts.h"
#include "platform/posix/start/StartPlan.h"

namespace discmenu {

// A start that a way of starting readied (StartStrategy::ready): what to
// execute in place of the planned invocation.
struct ReadiedStart {
    Invocation invocation;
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
    // can neither run nor be stood in for. Reads nothing of the machine but
    // `facts`; of the file, only its header.
    virtual std::optional<StartPlan> planFor(const std::string& file, bool onDisc,
                                             std::vector<std::string> arguments, const std::string& operation,
                                             const MachineFacts& facts) const = 0;

    // The executable that runs a stand-in command marked as this way's own
    // program (StandInCommand::ownProgram), before that program; nothing
    // where it cannot run here.
    virtual std::optional<std::string> runnerOfOwnPrograms(const MachineFacts& facts) const = 0;

    // For an invocation this way planned: the process of a start of the
    // same program and arguments that is still getting the program going (a
    // second click would start a second copy).
    virtual std::optional<pid_t> underWay(const Invocation& invocation) = 0;

    // Whether the start of `invocation` will take long enough (seconds)
    // that the desktop should show that it is on its way.
    virtual bool startsSlowly(const Invocation& invocation) const = 0;

    // Readies the start of an invocation this way planned, as things stand
    // now, and says what to execute in its place. `environment`
    // ("NAME=value" entries, ProgramEnvironment.h) is for what it starts of
    // its own meanwhile. Throws RuntimeError naming `operation` when the
    // start cannot be readied.
    virtual ReadiedStart ready(const Invocation& invocation, const std::vector<std::string>& environment,
                               const std::string& operation, const MachineFacts& facts) = 0;

    // The readied start of `invocation` has been executed as process `pid`.
    virtual void started(const Invocation& invocation, const ReadiedStart& readied, pid_t pid) = 0;
};

}  // namespace discmenu
