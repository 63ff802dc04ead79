#pragma once
// The longest the device ever makes its caller wait beyond the clip itself.
// A waited play is bounded by progress, not by what the file claims: it
// ends at the end of the clip, at a failure, or once nothing at all has
// reached the outputs for kStallLimit. It can therefore never outlast the
// sound and pictures that the file truly holds by more than kStallLimit.

#include <chrono>

namespace discmenu {

// "Open": from building the pipeline to its first sample and frame at the
// outputs (reading, parsing and decoding the file's start).
inline constexpr std::chrono::milliseconds kOpenLimit{5000};

// A waited "play": how long no buffer and no end may reach any output before
// the device counts as stalled. Above the sinks' own buffering (200 ms for
// the sound server) so that a drain at the end never counts as a stall.
inline constexpr std::chrono::milliseconds kStallLimit{1000};

// How often a wait looks at the progress while no message arrives. Messages
// wake the wait at once; this only paces the stall check.
inline constexpr std::chrono::milliseconds kWaitTick{20};

}  // namespace discmenu
