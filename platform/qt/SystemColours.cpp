#include "platform/qt/SystemColours.h"

#include <array>

namespace discmenu {

namespace {

// Windows system colour index -> the palette role that plays the same part.
constexpr std::array<QPalette::ColorRole, 25> kRoles{
    QPalette::Button,           // 0 scroll bar
    QPalette::Shadow,           // 1 desktop
    QPalette::Highlight,        // 2 active title bar
    QPalette::Mid,              // 3 inactive title bar
    QPalette::Window,           // 4 menu
    QPalette::Base,             // 5 window background
    QPalette::Shadow,           // 6 window frame
    QPalette::WindowText,       // 7 menu text
    QPalette::Text,             // 8 window text
    QPalette::HighlightedText,  // 9 title bar text
    QPalette::Window,           // 10 active border
    QPalette::Window,           // 11 inactive border
    QPalette::Dark,             // 12 application workspace
    QPalette::Highlight,        // 13 selection
    QPalette::HighlightedText,  // 14 selected text
    QPalette::Button,           // 15 button face
    QPalette::Dark,             // 16 button shadow
    QPalette::PlaceholderText,  // 17 grey text
    QPalette::ButtonText,       // 18 button text
    QPalette::WindowText,       // 19 inactive title bar text
    QPalette::Light,            // 20 button highlight
    QPalette::Shadow,           // 21 dark 3D shadow
    QPalette::Midlight,         // 22 3D light
    QPalette::ToolTipText,      // 23 tooltip text
    QPalette::ToolTipBase,      // 24 tooltip background
};

}  // namespace

QColor toQColor(Colour colour, const QPalette& palette) {
    if (colour.isSystemColour()) {
        const auto index = static_cast<std::size_t>(colour.systemIndex());
        return palette.color(index < kRoles.size() ? kRoles[index] : QPalette::Window);
    }
    // Stored as 0x00BBGGRR.
    return QColor(static_cast<int>(colour.value & 0xff), static_cast<int>((colour.value >> 8) & 0xff),
                  static_cast<int>((colour.value >> 16) & 0xff));
}

}  // namespace discmenu
