#pragma once
// Decides, before anything is forked, what a command line of the menu
// starts: the plan (StartPlan.h) of which file with which arguments, or of
// the way of starting that takes it. It starts nothing itself, and the plan
// is a function of the command line, the current directory and the
// machine's facts (MachineFacts.h), read once for the run. What it reads at
// the click is what the command line itself names: the disc (which file a
// path names, PathTranslation.h, which matches names ignoring case, and
// whether it is there) and, for the way of starting, the first bytes of
// the program file to start, the disc's or an installed one (which kind of
// program a file is belongs to the file).
//
// The program (the first word, see CommandLine.h) is found so:
//   - a root-relative path, or a full path with backslashes, is a file on
//     the drive (PathTranslation.h); any other path is used as written;
//   - a bare name is one of the facts' programs on the search path by that
//     exact name (a name that the facts do not hold is taken as not on
//     the search path: the menu's command lines name only stand-ins), and
//     else, for a name of the stand-in table (DesktopStandIns.h), the
//     table's commands are looked up in order; where the stand-in's
//     commands are tried in turn, all that are installed go to the helper
//     discmenu-try-in-turn (TryInTurn.h) when it is beside the menu;
//   - a file that the way of starting given at construction takes as one
//     of its programs (StartStrategy.h: the disc's Windows programs) is
//     started as it says; a stand-in command marked as that way's own
//     program is run by its runner.
// The argument, when there is one, is passed as one argument, translated
// to a real path when it names a file on the drive.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/drive/DiscDrive.h"
#include "platform/posix/process/Invocation.h"
#include "platform/posix/start/MachineFacts.h"
#include "platform/posix/start/StartPlan.h"
#include "platform/posix/start/StartStrategy.h"

namespace discmenu {

class ProgramLookup {
public:
    // strategy: the way of starting offered every program file; may be null
    // (then every file is executed as it is, and no stand-in command of
    // such a way is used).
    explicit ProgramLookup(DiscDrive drive, const StartStrategy* strategy = nullptr);

    // Throws RuntimeError, naming the start of commandLine as the operation,
    // when the program is absent or not found, when no stand-in is
    // installed, or where the way of starting refuses the file. Whether the
    // file may be run at all is found out by the start itself.
    // currentDirectory (bytes, as getcwd gives them) is where a word made of
    // it and a Windows suffix leads; see PathTranslation.h.
    StartPlan planFor(std::u16string_view commandLine, std::string_view currentDirectory,
                      const MachineFacts& facts) const;

private:
    struct ProgramFile {
        std::string file;
        std::string leadingArgument;  // a stand-in's, put before the menu's argument; may be empty
        bool ownProgram = false;      // the leading argument is the way of starting's own program
        // For a stand-in tried in turn: every installed command, this one
        // first, and what to install when none plays the argument.
        std::vector<std::pair<std::string, std::string>> inTurn;
        std::string toInstall;
    };
    ProgramFile programFile(const std::string& program, const std::string& operation,
                            const MachineFacts& facts) const;

    DiscDrive m_drive;
    const StartStrategy* m_strategy;
};

}  // namespace discmenu
