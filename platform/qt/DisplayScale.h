#pragma once
// How large the menu draws on a high-resolution screen. The art is pixel
// art laid out at 96 dots per inch, so the menu only ever draws at a whole
// multiple of its designed size, pixel for pixel: windows, places and
// pictures all grow by the same factor and stay sharp. A fractional desktop
// scale rounds down (1.5 draws at 1), since a blurred menu is worse than a
// small one.
// It decides the scale; telling Qt is start-up's affair.

#include <optional>
#include <string_view>

namespace discmenu {

// The whole scale from the desktop's settings, in order of precedence:
// QT_SCALE_FACTOR when set to a positive number, else the X resources'
// Xft.dpi (192 and above gives 2 or more), else 1. Never below 1.
int wholeScale(std::optional<std::string_view> scaleFactorSetting, std::optional<double> xftDpi);

// Xft.dpi from the text of the X resources (RESOURCE_MANAGER), if set.
std::optional<double> xftDpiOf(std::string_view resources);

}  // namespace discmenu
