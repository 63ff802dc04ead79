#pragma once
// The disc's own Windows programs that the menu's clicks start, root-relative
// as the windows name them: what the menu may warm wine up for.

#include <array>
#include <string_view>

namespace discmenu {

inline constexpr std::array<std::u16string_view, 27> kDiscWindowsPrograms{
    u"\\mpeg\\setup.exe",
    u"\\picture\\ads\\show.exe",
    u"\\picture\\ads\\true\\show.exe",
    u"\\picture\\bl\\show.exe",
    u"\\picture\\bl\\strips\\show.exe",
    u"\\picture\\cliptoon\\show.exe",
    u"\\picture\\misc\\show.exe",
    u"\\picture\\odd\\show.exe",
    u"\\picture\\ss\\show.exe",
    u"\\audio\\anm\\tandrel.exe",
    u"\\audio\\atca\\tandrel.exe",
    u"\\audio\\misc\\tandrel.exe",
    u"\\audio\\parodies\\com\\tandrel.exe",
    u"\\audio\\parodies\\misc\\tandrel.exe",
    u"\\audio\\parodies\\movies\\tandrel.exe",
    u"\\audio\\parodies\\pol\\tandrel.exe",
    u"\\audio\\parr\\com\\tandrel.exe",
    u"\\audio\\parr\\music\\tandrel.exe",
    u"\\audio\\parr\\tt\\tandrel.exe",
    u"\\audio\\phone\\tandrel.exe",
    u"\\marlquist\\marlquist.exe",
    u"\\cat\\hh\\tandrel.exe",
    u"\\cat\\mp\\tandrel.exe",
    u"\\cat\\st\\show.exe",
    u"\\cat\\st\\sta\\tandrel.exe",
    u"\\cat\\sw\\tandrel.exe",
    u"\\cat\\xena\\tandrel.exe",
};

}  // namespace discmenu
