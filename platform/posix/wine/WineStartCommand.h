#pragma once
// The command line of the menu's helper program for wine's steps
// (WineSteps.h): what the menu writes and the helper reads, in one place.
//   discmenu-wine-start <plan> <prefix> <server> <loader> <drive> [<program> [<argument>...]]
// <drive> is "d:", or empty where nothing is marked; the program, for the
// plans that end in it, is wine's loader and its arguments. A plan that
// waits for the warm-up's mark reads its end on descriptor 3
// (kPassedEndDescriptor); the warm-up closes its own descriptor 3 once it
// has marked the drive and started the wine that stays, and starts no wine
// that stays once no one reads that pipe (the menu has ended). The plans
// that end wine (a new prefix's set-up, the menu's end of its warm-up) get
// there a process descriptor (ProcessEnd.h) of the process whose end they
// wait for before they end wine.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/process/Invocation.h"
#include "platform/posix/wine/WineSteps.h"

namespace discmenu {

inline constexpr const char* kWineStartHelperName = "discmenu-wine-start";
inline constexpr int kPassedEndDescriptor = kPassedDescriptor;

struct WineStartCommand {
    winesteps::Plan plan = winesteps::Plan::Running;
    std::filesystem::path prefix;
    std::string server;
    std::string loader;
    std::string drive;                  // "d:", or empty
    std::vector<std::string> program;   // the loader, the Windows program and its arguments

    // argv for `helper` (argv[0] is the helper itself).
    std::vector<std::string> arguments(const std::string& helper) const;
    // Nothing where argv is not such a command line.
    static std::optional<WineStartCommand> parse(const std::vector<std::string>& argv);
};

// The helper beside the menu's own executable `menu`: in the same folder (a
// build tree), else in ../libexec/discmenu (installed). Nothing where it is
// in neither.
std::optional<std::filesystem::path> wineStartHelperBeside(const std::filesystem::path& menu);

}  // namespace discmenu
