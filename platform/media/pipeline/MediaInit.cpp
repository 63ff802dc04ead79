#include "platform/media/pipeline/MediaInit.h"

#include <gst/gst.h>

namespace discmenu {

void initialiseMedia(int* argc, char*** argv) { gst_init(argc, argv); }

}  // namespace discmenu
