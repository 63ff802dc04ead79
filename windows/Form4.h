#pragma once
// Form4, "Misc Stuff": one background picture carries every label, and 32
// invisible hot zones lie over the clickable ones. The seven program entries
// start a disc program in its folder and hide the window; the 25 video entries
// start the media player on a clip of the disc and leave the window shown.

#include "base/window/Descriptions.h"

namespace discmenu::form4 {

extern const WindowDescription description;

}  // namespace discmenu::form4
