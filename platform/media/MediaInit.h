#pragma once
// Starts GStreamer. main() calls it once, before any window (and with it
// any multimedia control) is made; it takes GStreamer's own command-line
// options out of argc and argv. Calling it again does nothing.

namespace discmenu {

void initialiseMedia(int* argc, char*** argv);

}  // namespace discmenu
