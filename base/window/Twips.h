#pragma once
// Units and geometry of window descriptions.
//
// Every position and size in a description is in twips, 1440 to the logical
// inch. The descriptions are laid out at 15 twips to the pixel (96 dots per
// inch); every stored value is a multiple of 15, so the conversion is exact.

#include <cstdint>

namespace discmenu {

using Twips = std::int32_t;

inline constexpr Twips kTwipsPerPixel = 15;

// Exact for every stored value; rounds towards zero for anything else.
constexpr int toPixels(Twips twips) { return twips / kTwipsPerPixel; }
constexpr Twips toTwips(int pixels) { return pixels * kTwipsPerPixel; }

// A rectangle holds a point when left <= x < left + width and
// top <= y < top + height: the right and bottom edges lie outside.
template <typename Int>
struct BasicRect {
    Int left;
    Int top;
    Int width;
    Int height;

    constexpr Twips right() const { return Twips{left} + width; }
    constexpr Twips bottom() const { return Twips{top} + height; }
    constexpr bool contains(Twips x, Twips y) const {
        return left <= x && x < right() && top <= y && y < bottom();
    }
    friend constexpr bool operator==(const BasicRect&, const BasicRect&) = default;
};

// Window client rectangles are stored as 32-bit twips, control rectangles as
// 16-bit twips relative to the client area's top-left corner.
using WindowRect = BasicRect<std::int32_t>;
using ControlRect = BasicRect<std::int16_t>;

}  // namespace discmenu
