#pragma once
// Starts GStreamer (reads its plugin registry). The thread that prepares the
// menu's first clip calls it first, with no options (PreparedDevice.h);
// the tests and benchmarks call it from main() with theirs, which it takes
// out of argc and argv. Calling it again does nothing; both may be null.
// It also has MP3 decoded without gst-libav (SoundDecoders.h).

namespace discmenu {

void initialiseMedia(int* argc, char*** argv);

}  // namespace discmenu
