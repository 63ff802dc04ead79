#pragma once
// The unit of a help file's positions, indents and sizes: twips (1/1440
// inch), which the window and the HTML pages show as logical pixels at 96
// dots per inch. One definition for every part that converts them.
namespace help::viewer {

inline constexpr double twipsPerPixel = 15.0;

}  // namespace help::viewer
