#pragma once
// What the player accepts of a clip before it shows it. The disc's clips
// are small pictures of a few minutes; a header that claims more than these
// is damaged or hostile, and taking it at its word would cost memory (a
// 65535 x 65535 picture is 16 GiB a frame) or a seek bar no one can use.

#include <chrono>

namespace discmenu::player {

// The largest picture side, in pixels, and the largest area, that a clip
// may have; a side of 0 is no picture at all.
inline constexpr int kLargestSide = 4096;
inline constexpr long long kLargestArea = 4096LL * 2304LL;

// The longest clip: a file that claims a day or more is refused.
inline constexpr std::chrono::hours kLongestClip{24};

// From the start of the pipeline to its first picture and sound: a clip
// that has shown nothing by then is refused rather than left waiting.
inline constexpr std::chrono::milliseconds kOpenLimit{10000};

}  // namespace discmenu::player
