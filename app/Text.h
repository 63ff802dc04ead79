#pragma once
// Conversions between the menu's wide (UTF-16) strings and the UTF-8 that
// POSIX, Qt's byte APIs and GStreamer take.

#include <string>
#include <string_view>

namespace discmenu {

std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);

}  // namespace discmenu
