#pragma once
// Which control of a window takes a click at a client point.
//
// Text boxes are real child windows and lie in front of every Image. Among
// the Images, the one listed first in the window's stored order lies in
// front. A point outside the client area belongs to no control, even where a
// control's rectangle reaches beyond the edge.

#include "base/window/Descriptions.h"

namespace discmenu {

// The control under (x, y), in twips from the client area's top-left corner:
// a TextBox or an Image, or null for bare background.
const ControlDescription* controlAt(const WindowDescription& window, Twips x, Twips y);

}  // namespace discmenu
