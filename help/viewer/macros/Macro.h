#pragma once
// WinHelp's macro language, parsed: a macro string is calls apart by ";"
// (or ":"), each a name and arguments in parentheses, apart by commas. An
// argument is a string in "..." or `...', a number, or a nested call
// (IsMark(`x')), which is kept as its text. No Qt here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace help::viewer {

struct MacroCall {
    std::string name;               // as written
    std::vector<std::string> arguments;  // strings without their quotes; nested calls as text
    std::string text;               // the call as written, for messages
};

// The calls of `macro`, in order. A call that does not parse ends the list
// there; `error` then says where (when given).
std::vector<MacroCall> parseMacros(std::string_view macro, std::string* error = nullptr);

// "file.hlp>window" split into its file and window.
struct FileAndWindow {
    std::string file, window;
};
FileAndWindow splitFileArgument(std::string_view argument);

}  // namespace help::viewer
