#pragma once
// Standard input, output and error open before anything else opens a file.

namespace discmenu {

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null. A
// launcher may start the menu with them closed: the next file opened (the
// X connection, a pipe of GStreamer) would then take their number, and
// error lines would go into it. Call it first thing in main.
void openClosedStandardDescriptors();

}  // namespace discmenu
