#pragma once
// Form1, the main menu and start-up window: a narrow, untitled window with a
// column of six icon buttons and a label beside five of them. It is never
// hidden by the program.

#include "base/window/Descriptions.h"

namespace discmenu::form1 {

extern const WindowDescription description;

}  // namespace discmenu::form1
