/*
 * Initialises GStreamer, then adjusts which MP3 decoder it prefers, in that order.
 */
#include "platform/media/pipeline/MediaInit.h"

#include <gst/gst.h>

#include "platform/media/pipeline/SoundDecoders.h"

namespace discmenu {

void initialiseMedia(int* argc, char*** argv) {
    gst_init(argc, argv);
    preferLightMp3Decoder();
}

}  // namespace discmenu
