/*
 * Walks the window's control table up to twice and returns the first visible match, or null when
 * there is none.
 */
#include "base/window/HitTest.h"

namespace discmenu {

const ControlDescription* controlAt(const WindowDescription& window, Twips x, Twips y) {
    if (x < 0 || y < 0 || x >= window.client.width || y >= window.client.height) return nullptr;
    for (const ControlDescription& control : window.controls) {
        if (control.kind == ControlKind::TextBox && control.visible && control.rect.contains(x, y))
            return &control;
    }
    // A separate pass, so that a text box wins even over an image listed before it.
    for (const ControlDescription& control : window.controls) {
        if (control.kind == ControlKind::Image && control.visible && control.rect.contains(x, y))
            return &control;
    }
    return nullptr;
}

}  // namespace discmenu
