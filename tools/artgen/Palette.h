#pragma once
// Colour tables for icons: the standard 16-colour palette of classic
// 4-bit icons, and a 256-entry palette cut to fit one picture.

#include <array>
#include <span>
#include <vector>

#include <QRgb>

namespace discmenu::artgen {

// Black, the eight dark colours and light grey, then dark grey and the six
// bright colours and white, in the order 4-bit icons index them.
inline constexpr std::array<QRgb, 16> kStandardPalette{
    0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080,
    0xff008080, 0xffc0c0c0, 0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00,
    0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};

// At most `count` colours that stand for `colours` well: median cut, boxes
// split along their widest channel until there are `count` of them, each
// box giving its average. Entry 0 is always black. Deterministic.
std::vector<QRgb> cutPalette(std::vector<QRgb> colours, std::size_t count);

// The index of the entry nearest to `colour`, weighting green over red over
// blue as the eye does.
std::size_t nearestIndex(std::span<const QRgb> palette, QRgb colour);

}  // namespace discmenu::artgen
