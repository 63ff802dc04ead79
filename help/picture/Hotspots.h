#pragma once
// A picture's hotspot block: rectangles that jump to a topic, open a popup
// or run a macro, each visible (framed) or invisible. Jumps and popups into
// this file carry the context hash the help compiler stored; those into
// another file or a secondary window carry "context>window@file", split
// here, and are hashed here. Hotspot::context keeps the context string.
#include <cstdint>
#include <span>
#include <vector>

#include "help/picture/Picture.h"

namespace help::picture {

// BadPicture for a block cut short or of an unknown layout. A hotspot of
// an unknown kind is left out; the others are kept.
std::vector<Hotspot> readHotspots(std::span<const std::uint8_t> block);

}  // namespace help::picture
