#pragma once
// A classic-codec video stream of an AVI in a device's pipeline, between
// the demuxer finding it and its pictures reaching their output: it holds
// the pipeline's preroll meanwhile, chooses on its queue's thread between
// our own decoder (ClassicVideoDecoder.h) and decodebin, and has the
// pipeline link the pictures once our decoder knows their format. The
// pipeline's streaming side (pipeline/PipelineStreams.cpp) hands such a
// stream here; what the two share is in pipeline/PipelineShared.h.

#include "platform/media/GstHandles.h"
#include "platform/media/pipeline/PipelineShared.h"

namespace discmenu {

// For the stream whose queue is `queue` (in the pipeline, not yet linked
// onwards) and whose demuxer caps are `caps`. Called on the demuxer's
// streaming thread with shared.mutex held.
void chooseVideoDecoderLater(PipelineShared& shared, GstElement* queue, CapsPtr caps);

}  // namespace discmenu
