#pragma once
// The longest the device ever makes its caller wait beyond the clip itself.
// A waited play is bounded by progress, not by what the file claims: it
// ends at the end of the clip (and its outputs' tail, a few tens of
// milliseconds: output/MediaOutputs.h), at a failure, or once nothing has
// moved for kStallLimit. The position is that of the samples and pictures the file
// truly holds, so the wait never outlasts them, played out, by more than
// kStallLimit.

#include <chrono>

namespace discmenu {

// "Open": from building the pipeline to its first sample and frame at the
// outputs (reading, parsing and decoding the file's start).
inline constexpr std::chrono::milliseconds kOpenLimit{5000};

// A waited "play": how long neither the position may move on nor any buffer
// or end reach an output before the device counts as stalled. A sound
// server may take its time to start a stream: a PulseAudio null sink on a
// busy machine was seen to hold a new stream for over 800 ms.
inline constexpr std::chrono::milliseconds kStallLimit{3000};

// How often a wait looks at the progress while no message arrives. Messages
// wake the wait at once; this only paces the stall check.
inline constexpr std::chrono::milliseconds kWaitTick{20};

}  // namespace discmenu
