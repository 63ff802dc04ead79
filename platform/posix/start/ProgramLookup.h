#pragma once
// Decides, before anything is forked, which file a command line of the menu
// starts and with which arguments. It starts nothing itself.
//
// The program (the first word, see CommandLine.h) is found so:
//   - a root-relative path, or a full path with backslashes, is a file on
//     the drive (PathTranslation.h); any other path is used as written;
//   - a bare name is looked up on the search path by that exact name, and
//     else, for a name of the stand-in table (DesktopStandIns.h), the
//     table's commands are looked up in order;
//   - a file that begins with "MZ" is a Windows or DOS program: its kind is
//     judged from its header (wine/WindowsProgramKind.h) and it is started
//     as `<loader> <file>`, with the loader of wine that can run that kind
//     here (wine/WineInstallation.h), wine being looked up on the search
//     path. Without wine, or where this machine cannot run that kind, a
//     program of the disc has its folder opened instead, by the first of
//     the desktop's openers of files on the search path.
// The argument, when there is one, is passed as one argument, translated
// to a real path when it names a file on the drive.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/drive/DiscDrive.h"
#include "platform/posix/wine/WindowsProgramKind.h"
#include "platform/posix/wine/WineInstallation.h"

namespace discmenu {

struct Invocation {
    std::string executable;              // the file handed to execve
    std::vector<std::string> arguments;  // argv, argv[0] (the executable) first
    // The executable is wine: the disc still has to be made a drive of the
    // prefix, and its paths among the arguments given on it (WineStart.h).
    bool underWine = false;
    // One line for stderr once the program has started; empty for none.
    std::string notice;
    // Where a Windows program cannot run on this machine and its folder is
    // opened instead: what is missing and how to get it. The notice is then
    // to be said once per run for each such reason, not on every click.
    std::string cannotRun;
    // Standard output and error go to /dev/null instead of the menu's.
    bool quiet = false;
};

// The file `name` in `folder` where it is a regular file that may be
// executed: what a search folder offers.
std::optional<std::string> executableIn(const std::string& folder, std::string_view name);

class ProgramLookup {
public:
    // searchPath: ':'-separated folders for bare names, as PATH. Empty and
    // relative entries are skipped: they would lead into the disc's current
    // folder rather than to installed programs.
    ProgramLookup(DiscDrive drive, std::string_view searchPath);

    // Throws RuntimeError, naming the start of commandLine as the operation,
    // when the program is absent or not found, when no stand-in is
    // installed, or for a Windows program that neither wine nor an opener
    // of its folder can stand in for. Whether the file may be run at all is
    // found out by the start itself. currentDirectory (bytes, as getcwd
    // gives them) is where a word made of it and a Windows suffix leads; see
    // PathTranslation.h.
    Invocation invocationFor(std::u16string_view commandLine,
                             std::string_view currentDirectory = {}) const;

    // The first file named `name` on the search path that may be executed.
    std::optional<std::string> onSearchPath(std::string_view name) const;

    // What this machine can run under wine, found on first use and kept
    // for the run (a few milliseconds; see WineInstallation::find).
    const WineInstallation& wine() const;

private:
    struct ProgramFile {
        std::string file;
        std::string leadingArgument;  // a stand-in's, put before the menu's argument; may be empty
        bool underWine = false;       // the file is a wine loader, the leading argument wine's own program
    };
    ProgramFile programFile(const std::string& program, const std::string& operation) const;
    Invocation windowsProgram(const std::string& program, WindowsProgramKind kind, bool onDisc,
                              std::vector<std::string> arguments, const std::string& operation) const;
    std::optional<Invocation> folderOpener(const std::string& folder) const;

    DiscDrive m_drive;
    std::vector<std::string> m_searchFolders;
    mutable std::optional<WineInstallation> m_wine;
};

}  // namespace discmenu
