#pragma once
// The menu's own programs (the help viewer discmenu-help) lie in the folder
// of the menu's executable: /usr/bin when installed, the build folder when
// run from there. That folder is read once, from /proc/self/exe.

#include <optional>
#include <string>
#include <string_view>

namespace discmenu {

// The path of the executable regular file `name` beside the menu's own
// executable, or nothing when there is none (or the menu's folder cannot
// be read).
std::optional<std::string> besideTheMenu(std::string_view name);

// A helper program of the menu's (discmenu-try-in-turn): beside the menu in
// the build folder, in ../libexec/discmenu when installed.
std::optional<std::string> menuHelper(std::string_view name);

}  // namespace discmenu
