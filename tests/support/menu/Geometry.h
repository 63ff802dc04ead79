#pragma once
// Where the controls of a window description lie, in client pixels: the
// bands where two Images overlap, and the pixels that several Images cover.
// The tests click there; which control wins is the model's to say.

#include <string>
#include <vector>

#include "base/window/Descriptions.h"

namespace discmenu::e2e {

// A client pixel of one of the menu's windows.
struct ClientPixel {
    int x;
    int y;
    friend bool operator==(const ClientPixel&, const ClientPixel&) = default;
};

struct PixelRect {
    int x;
    int y;
    int width;
    int height;

    ClientPixel centre() const { return {x + width / 2, y + height / 2}; }
};

// The centre pixel of a control's rectangle.
ClientPixel centreOf(const ControlDescription& control);

struct Overlap {
    std::string between;  // "Image2 and Image3", for messages
    PixelRect shared;     // within the client area
};

// Every pair of Images that share pixels inside the client area, in stored order.
std::vector<Overlap> overlapsOf(const WindowDescription& window);

// The client pixels that `count` or more Images cover, row by row.
std::vector<ClientPixel> pixelsCoveredByAtLeast(const WindowDescription& window, int count);

}  // namespace discmenu::e2e
