#pragma once
// The programs that stand in for the Windows programs the menu names
// without a path ("mplayer.exe", "progman.exe"), when no program of exactly
// that name is on PATH. Each stand-in lists commands in order of
// preference; the first whose program is on PATH is used, with the menu's
// argument after its fixed leading argument. A stand-in whose commands are
// tried in turn hands all that are installed to the helper
// discmenu-try-in-turn (TryInTurn.h): one that fails passes the argument to
// the next, and when all fail the helper says what to install.

#include <array>
#include <span>
#include <string_view>

namespace discmenu {

struct StandInCommand {
    std::string_view program;          // looked up on PATH
    std::string_view leadingArgument;  // put before the menu's argument; may be empty
    // The leading argument is a program of the way of starting's own (wine's
    // help viewer), run by that way's runner in place of `program`, which
    // only says that the way is installed (StartStrategy.h).
    bool ownProgram = false;
    // A program of the menu's own, looked up first in the folder of the
    // menu's executable (OwnPrograms.h), then on PATH: a menu run from its
    // build folder finds the help viewer built beside it.
    bool besideTheMenu = false;
};

struct DesktopStandIn {
    std::string_view windowsName;  // matched ignoring ASCII case
    std::string_view role;         // for the error when none is installed
    std::span<const StandInCommand> commands;
    // Whether a command that fails passes the argument on to the next
    // (through the helper); and what to install, for when none plays it.
    bool triedInTurn = false;
    std::string_view toInstall = {};
};

// The desktop's opener of files starts the user's chosen application for
// the file's type: the media player for a video, a file manager for a
// folder. The menu brings its own player of the disc's clips
// (discmenu-player), which plays the codecs of the era in a small window,
// and its own viewer of WinHelp files (discmenu-help), which no desktop has;
// wine has one too. The desktop's opener comes after the menu's player
// (which program it opens is the desktop's choice), and gst-play-1.0, a
// window without controls, last.
inline constexpr std::array kMediaPlayerCommands{
    StandInCommand{.program = "discmenu-player", .leadingArgument = "", .besideTheMenu = true},
    StandInCommand{"xdg-open", ""},
    StandInCommand{"gio", "open"},
    StandInCommand{"gst-play-1.0", ""},
};
inline constexpr std::array kFileOpenerCommands{
    StandInCommand{"xdg-open", ""},
    StandInCommand{"gio", "open"},
};

inline constexpr std::array kHelpViewerCommands{
    StandInCommand{.program = "discmenu-help", .leadingArgument = "", .besideTheMenu = true},
    StandInCommand{"wine", "winhlp32.exe", true},
    StandInCommand{"xdg-open", ""},
    StandInCommand{"gio", "open"},
};

inline constexpr std::array kDesktopStandIns{
    DesktopStandIn{"mplayer.exe", "media player", kMediaPlayerCommands, true,
                   "discmenu (its player discmenu-player) with gstreamer1.0-libav, or a media player and xdg-utils"},
    DesktopStandIn{"progman.exe", "opener of files", kHelpViewerCommands},
};

}  // namespace discmenu
