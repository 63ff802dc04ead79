#pragma once
// Qt never leaves a window title empty: it falls back to the application
// name. A window without a caption must show a title bar without text, so
// this writes the empty title straight to the window's X11 properties.

class QWidget;

namespace discmenu {

// Creates the native window if needed and empties its title properties.
// Does nothing on platforms other than X11 (offscreen, Wayland).
void clearNativeTitle(QWidget& window);

}  // namespace discmenu
