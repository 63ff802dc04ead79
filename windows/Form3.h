#pragma once
// Form3, "Audio Menu": eleven lettered picture buttons, one for each
// collection of sound clips. An entry starts the collection's sound player in
// its folder and hides the window; it plays no sound of its own, and the
// window's multimedia control is never driven.

#include "base/window/Descriptions.h"

namespace discmenu::form3 {

extern const WindowDescription description;

}  // namespace discmenu::form3
