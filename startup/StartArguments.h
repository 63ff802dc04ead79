#pragma once
// The menu's command line: `discmenu [FOLDER]`, `discmenu --help`,
// `discmenu --version`. FOLDER is where the menu starts, as if it had been
// started with FOLDER as its current directory; the desktop entry passes
// the root of an inserted disc there, or a disc image (a regular file,
// which platform/posix/image mounts and puts in FOLDER's place). This only reads the words; entering
// the folder is the caller's affair.

#include <optional>
#include <span>
#include <string>

namespace discmenu {

struct StartArguments {
    enum class Action { Run, Help, Version, Misuse };

    Action action = Action::Run;
    std::optional<std::string> folder;  // Run only: the folder to start in, as given
    std::string misuse;                 // Misuse only: one line saying what is wrong

    // `words` are the arguments after the program's name. "--" ends the
    // options, so a folder whose name begins with "-" can be given.
    static StartArguments parse(std::span<const char* const> words);
};

// The texts of --help and --version, each ending in a newline.
std::string helpText();
std::string versionText();

// The exit status of a command line the menu cannot follow: a misused
// option or a folder that cannot be entered. Distinct from 1, which means
// the menu ran and failed.
inline constexpr int kMisuseStatus = 2;

}  // namespace discmenu
