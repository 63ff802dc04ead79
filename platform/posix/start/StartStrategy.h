#pragma once
// A way of starting programs that this machine cannot simply execute (the
// disc's Windows programs, which wine runs). ProgramLookup offers it every
// program file it finds and the stand-in commands marked as its own;
// PosixSystem hands it back the starts it made. The start folder knows that
// such a way exists, not what it needs: wine/WineStarter.h is the one there
// is.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/posix/start/Invocation.h"

namespace discmenu {

class StartStrategy {
public:
    virtual ~StartStrategy() = default;

    // `file` as this way starts it, its `arguments` (the menu's, as real
    // paths) after it, or nothing where `file` is not one of its programs.
    // onDisc: the command line named a file on the disc's drive. An
    // invocation that this way will start names it in Invocation::strategy;
    // one it hands back to be executed as it is (a folder opened instead
    // of a program that cannot run here) does not. Throws RuntimeError,
    // naming `operation`, for one of its programs that can neither run nor
    // be stood in for.
    virtual std::optional<Invocation> invocationFor(const std::string& file, bool onDisc,
                                                    std::vector<std::string> arguments,
                                                    const std::string& operation) = 0;

    // The executable that runs a stand-in command marked as this way's own
    // program (StandInCommand::ownProgram), before that program; nothing
    // where it cannot run here.
    virtual std::optional<std::string> runnerOfOwnPrograms() = 0;

    // For an invocation this way made: the process of a start of the same
    // program and arguments that is still getting the program going (a
    // second click would start a second copy).
    virtual std::optional<pid_t> underWay(const Invocation& invocation) = 0;

    // Whether the start of `invocation` will take long enough (seconds)
    // that the desktop should show that it is on its way.
    virtual bool startsSlowly(const Invocation& invocation) const = 0;

    // Starts an invocation this way made, detached, with `environment`
    // ("NAME=value" entries); returns the started process. Throws
    // RuntimeError naming `operation` when it cannot be started.
    virtual pid_t start(const Invocation& invocation, std::vector<std::string> environment,
                        const std::string& operation) = 0;
};

}  // namespace discmenu
