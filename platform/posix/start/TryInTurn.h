#pragma once
// The command line of discmenu-try-in-turn, the menu's helper that offers
// one file to several programs in turn (a clip to the media players of the
// stand-in for "mplayer.exe", DesktopStandIns.h): each runs until it ends;
// one that ends with status 0 has done it, and one that fails (a status
// other than 0, a signal, or no start at all) passes the file to the next.
// When every one has failed, the helper says so on stderr and as a desktop
// notification, with what to install. The menu starts the helper detached,
// as any program, so a click never waits for a player.
//
//   discmenu-try-in-turn HINT FILE PROGRAM LEADING [PROGRAM LEADING]...
//
// HINT: what to install, for the message. FILE: the argument each program
// gets last; empty for none. LEADING: put before FILE; empty for none.
// It lies beside the menu in the build folder and in libexec/discmenu when
// installed.

#include <optional>
#include <string>
#include <vector>

namespace discmenu {

inline constexpr const char* kTryInTurnHelperName = "discmenu-try-in-turn";

struct TryInTurnCommand {
    std::string hint;
    std::string file;
    struct Program {
        std::string executable;
        std::string leadingArgument;
    };
    std::vector<Program> programs;

    std::vector<std::string> arguments(const std::string& helper) const;
    static std::optional<TryInTurnCommand> parse(const std::vector<std::string>& argv);
    // argv of one program: its executable, its leading argument, the file.
    std::vector<std::string> argvOf(const Program& program) const;
};

}  // namespace discmenu
