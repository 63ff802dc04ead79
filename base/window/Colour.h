#pragma once
// A description colour: a 32-bit value. With the top bit set it names a system
// colour by the index in its low byte (0x80000005 is system colour 5, the
// window background). The menu uses no fixed red-green-blue colour.

#include <cstdint>

namespace discmenu {

struct Colour {
    std::uint32_t value;

    constexpr bool isSystemColour() const { return (value & 0x80000000u) != 0; }
    constexpr int systemIndex() const { return static_cast<int>(value & 0xffu); }
    friend constexpr bool operator==(Colour, Colour) = default;
};

inline constexpr Colour kDesktopColour{0x80000001u};
inline constexpr Colour kWindowBackgroundColour{0x80000005u};

}  // namespace discmenu
