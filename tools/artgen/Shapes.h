#pragma once
// Distortions of lettering outlines: the warp and the drips of "Twisted".

#include <cstdint>

#include <QPainterPath>

namespace discmenu::artgen {

// Bends `path` as if printed on a rippling sheet: points move up and down by
// up to `amplitude` pixels along a wave `wavelength` pixels long, and lean
// sideways a little with height.
QPainterPath warped(const QPainterPath& path, double amplitude, double wavelength);

// Adds runs of paint dripping from the lower edges of `path`: `count` drips,
// each falling up to `length` pixels and ending in a round drop.
QPainterPath withDrips(const QPainterPath& path, int count, double length, std::uint32_t seed);

}  // namespace discmenu::artgen
