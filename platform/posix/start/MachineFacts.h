#pragma once
// What this machine has for the menu's starts, read once at the menu's
// start, as its settings are, and handed to every plan as a value
// (ProgramLookup::planFor): which of the programs that the menu may start
// or use are installed (on the search path, beside the menu's own
// executable, among its helpers), wine's loaders, and whether the kernel
// runs 32-bit programs. A program installed while the menu runs is found
// from its next run.
//
// What changes while the menu runs is no fact of the machine and is not
// here: whether wine's prefix has been set up, whether wine runs for it, a
// start still under way (the way of starting reads those when it starts a
// program, wine/WineStarter.h); nor is the disc, whose files are the
// command line's own input.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/posix/process/Invocation.h"

namespace discmenu {

// Whether the kernel executes 32-bit x86 programs.
enum class Kernel32Bit { Runs, Refuses, Unknown };

// What this machine has of wine, as found (wine/WineInstallation.h finds it
// and judges what each kind of program needs).
struct WineInstallation {
    std::string loader64;  // empty when there is none
    std::string loader32;  // empty when there is none
    Kernel32Bit kernel32Bit = Kernel32Bit::Unknown;
    std::string dosbox;    // empty when DOSBox is not on PATH
    // The server that goes with each loader (wine/WineServer.h); empty for
    // none, and then `wineserver` on the search path is taken.
    std::string server64;
    std::string server32;
};

struct MachineFacts {
    // By name, the file found for it; a name that is absent was not found.
    using Programs = std::map<std::string, std::string, std::less<>>;

    // On the search path, by SearchPath.h's rule: every name that the
    // stand-ins (DesktopStandIns.h) and the openers use, gdbus, and the
    // programs that the way of starting names (kWinePrograms).
    Programs onSearchPath;
    // The menu's own programs that the stand-ins look for beside the menu's
    // executable first (OwnPrograms.h: the help viewer, the player).
    Programs besideTheMenu;
    // The menu's helpers (OwnPrograms.h: discmenu-try-in-turn).
    Programs helpers;
    WineInstallation wine;

    std::optional<std::string> program(std::string_view name) const { return found(onSearchPath, name); }
    std::optional<std::string> ownProgram(std::string_view name) const { return found(besideTheMenu, name); }
    std::optional<std::string> helper(std::string_view name) const { return found(helpers, name); }

    // The first of the desktop's openers of files that is installed,
    // opening `folder`; nothing where none is.
    std::optional<Invocation> folderOpener(const std::string& folder) const;

private:
    static std::optional<std::string> found(const Programs& programs, std::string_view name);
};

// The facts that the menu's starts use, found on `searchPath` (PATH's
// value) and beside the menu's executable, with `morePrograms` looked up
// on the search path too. Leaves `wine` as it is (see
// wine/WineInstallation.h for the facts with wine's). Takes well under a
// millisecond: a few dozen stat calls.
MachineFacts readMachineFacts(std::string_view searchPath, std::span<const std::string_view> morePrograms = {});

}  // namespace discmenu
