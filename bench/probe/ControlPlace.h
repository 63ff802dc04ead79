#pragma once
// Where on the screen a control of a shown window lies, for XTEST clicks.

#include "tests/support/menu/Geometry.h"
#include "bench/probe/XDesktop.h"

namespace discmenu::bench {

struct Place {
    int x;
    int y;
};

// The centre of `control` in `window`, in screen pixels.
inline Place on(const ClientWindow& window, const ControlDescription& control) {
    const e2e::ClientPixel pixel = e2e::centreOf(control);
    return {window.x + pixel.x, window.y + pixel.y};
}

}  // namespace discmenu::bench
