#pragma once
// The disc's own programs that the menu's clicks start, root-relative as the
// windows name them, each once, in the windows' order: what the menu may
// warm wine up for. Read from the windows' tables (app/DiscPrograms.h), so
// a program is written once, where its entry is described.

#include <string_view>
#include <vector>

namespace discmenu {

std::vector<std::u16string_view> discWindowsPrograms();

}  // namespace discmenu
