#pragma once
// What a command line of the menu starts, decided before anything is forked
// (ProgramLookup::planFor) and carried out in one place
// (PosixSystem::startProgram). One of three plans:
//   - Invocation: exec it as it is;
//   - FolderInstead: a program of the disc that cannot run here; its folder
//     opens in its place and the user is told why;
//   - StrategyStart: an invocation that the way of starting (wine,
//     StartStrategy.h) made; it readies the start, which is then executed
//     as any; where the start ends with a failure before the program runs,
//     its folder opens as for a program that cannot run.

#include <optional>
#include <string>
#include <variant>

#include "platform/posix/process/Invocation.h"

namespace discmenu {

struct FolderInstead {
    // The desktop's opener of files on the folder; nothing where none is
    // installed (then only the notice is said).
    std::optional<Invocation> opener;
    // One line for stderr and the desktop notification: which folder opened
    // instead of which program, and why.
    std::string notice;
    // What is missing or went wrong, as one clause: the notice is said once
    // per run for each, while every click opens the folder. Empty: said on
    // every click.
    std::string reason;
};

struct StrategyStart {
    Invocation invocation;
    // What to do where the start ends with a failure before the program
    // runs; nothing where no one is to be told (the way's own programs).
    std::optional<FolderInstead> ifItFails;
};

using StartPlan = std::variant<Invocation, FolderInstead, StrategyStart>;

}  // namespace discmenu
