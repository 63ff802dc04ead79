#pragma once
// Splits a command line of the menu into the program and its one argument.
// No shell and no quoting rules are involved: quotes are ordinary
// characters, and an argument with blanks (a disc mounted at
// "/media/user/HUMOUR DISC") stays one argument.

#include <optional>
#include <string>
#include <string_view>

namespace discmenu {

struct CommandLine {
    std::u16string program;                // the first word
    std::optional<std::u16string> argument;  // the rest, when there is any
};

// The text ends at its first NUL, as a Windows string does. Blanks (space
// or tab) before the program are skipped; the program runs to the next
// blank; the blanks after it are skipped; everything left, inner and
// trailing blanks included, is the argument.
CommandLine splitCommandLine(std::u16string_view text);

// How errors name the start of a command line: "start <command line>", in
// UTF-8, ending where the text ends for splitCommandLine.
std::string startOperation(std::u16string_view text);

}  // namespace discmenu
