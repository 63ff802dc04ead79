#pragma once
// Gives decoded sound the timestamps of its own sample count: each buffer
// starts where the samples before it ended, in one segment from zero.
//
// A WAVE file's sound is one unbroken run of samples, yet the parser and
// some decoders time it from header fields (the byte rate, a frame size)
// that old tools often wrote wrong. A sink that trusted such times would
// drop or repeat samples to keep up, or hold the caller too long or too
// short. Restamped, every sample is played once, in order, at the pace of
// the sample rate. Not for video: pictures keep the times they were shot at.

#include <gst/gst.h>

namespace discmenu {

// Installs the restamping probe on `pad`, which carries raw audio. The
// probe lives as long as the pad.
void restampFromSampleCount(GstPad* pad);

}  // namespace discmenu
