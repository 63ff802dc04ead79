#pragma once
// Form2, "Picture menu": eight lettered picture buttons, one for each picture
// collection of the disc. An entry plays the picture-menu sound on the
// window's own multimedia control, starts the collection's viewer in its
// folder and hides the window. There is no Image5.

#include "base/window/Descriptions.h"

namespace discmenu::form2 {

extern const WindowDescription description;

}  // namespace discmenu::form2
