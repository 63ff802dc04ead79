#pragma once
// Fixed ceilings on what one picture may claim, whatever its bytes say.
// A help picture is drawn in a help window on one screen: nothing larger
// than a few screens is ever meant. The ceilings keep a damaged or hostile
// picture from making the viewer allocate gigabytes before its data is
// found to be short.
#include <cstdint>

namespace help::picture {

// Pixels a side: four times the width of a large screen.
inline constexpr std::uint32_t maximumSide = 16384;
// Pixels in all, 16 Mi: 64 MiB of ARGB.
inline constexpr std::uint64_t maximumPixels = 16ull << 20;
// Bytes of one metafile's records: a help picture's drawing commands are
// kilobytes; 64 MiB leaves room for large embedded bitmaps.
inline constexpr std::uint64_t maximumMetafileBytes = 64ull << 20;
// Pictures in one SHG/MRB: resolutions of one picture, a handful in practice.
inline constexpr std::uint32_t maximumPictures = 64;

}  // namespace help::picture
