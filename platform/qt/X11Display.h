#pragma once
// What the menu asks of the X display before Qt starts: whether it can be
// reached, and the Xft.dpi its resources set. Each opens a connection of its
// own and closes it again; Qt makes its own connection later.

#include <optional>
#include <string>
#include <string_view>

namespace discmenu {

// Why the display cannot be used, in one line; nothing when it can. Only the
// X11 platform ("xcb") is checked: another platform the user chose is
// Qt's to open. `display`: the DISPLAY setting.
std::optional<std::string> displayProblem(std::string_view qtPlatform,
                                          const std::optional<std::string>& display);

// Xft.dpi from the X resources (RESOURCE_MANAGER) of `display`'s first
// screen, if they set it; nothing when the display cannot be reached.
std::optional<double> displayXftDpi(const std::string& display);

}  // namespace discmenu
