#pragma once
// The pieces of the streaming side (PipelineStreams.cpp) that a stream's
// own decoder set-up also uses: the classic-codec video stream's
// (classic/ClassicVideoStream.h), which chooses its decoder later, on its
// queue's thread. Both run on a streaming thread with shared.mutex held and
// shared.closing not set (PipelineShared.h); a failure goes to the bus.

#include <gst/gst.h>

#include "platform/media/pipeline/PipelineShared.h"

namespace discmenu {

// Puts decodebin behind `queue` (already in the pipeline); each stream it
// decodes gets its output. False when the element is missing.
bool addDecodebin(PipelineShared& shared, GstElement* queue);

// Makes the picture output for decoded video of `caps` leaving `pad`, and
// links the two.
void linkDecodedPictures(PipelineShared& shared, GstPad* pad, GstCaps* caps);

}  // namespace discmenu
