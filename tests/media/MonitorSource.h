#pragma once
// What the recorders of a PulseAudio monitor share: the pipeline that
// records it into an appsink named "tap", and how much of a block of the
// recording is one tone.

#include <gst/gst.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace discmenu::testing {

// Parses `description` (a pipeline from a pulsesrc named "source" to an
// appsink named "tap"), points its source at `device` of `server` and
// starts it. Null, with `failure` set, when it cannot.
GstElement* startMonitorPipeline(const char* description, const std::string& server,
                                 const std::string& device, std::string& failure);

// Share of the energy of the `n` samples at `x`, recorded at `rate`, that
// lies at `hz` (Goertzel): 1 for a pure tone there, 0 for silence.
double toneShare(const std::int16_t* x, std::size_t n, double hz, int rate);

// The amplitude of the part of those samples at `hz`: that of a tone at
// `hz` which fills them, whatever else plays beside it. `hz` should fall on
// a bin (a whole number of cycles in `n` samples).
double toneAmplitude(const std::int16_t* x, std::size_t n, double hz, int rate);

}  // namespace discmenu::testing
