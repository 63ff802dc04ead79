#pragma once
// The names a help file gives its windows, buttons and macros are matched
// as WinHelp matches them: without regard to the case of ASCII letters.
// Other bytes (a name's code page is the file's) stay as they are.
#include <string>
#include <string_view>

namespace help::viewer {

inline std::string asciiLowered(std::string_view text) {
    std::string result(text);
    for (auto& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

}  // namespace help::viewer
