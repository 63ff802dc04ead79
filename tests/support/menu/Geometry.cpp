/*
 * Computes click positions from window descriptions, whose rectangles are in twips, and returns
 * them in pixels relative to the client area. Overlaps are found by intersecting pairs of
 * rectangles, while coverage is found by testing every client pixel. Both consider visible Images
 * only.
 */
#include "tests/support/menu/Geometry.h"

#include <algorithm>

namespace discmenu::e2e {

namespace {

bool isImage(const ControlDescription& control) {
    return control.kind == ControlKind::Image && control.visible;
}

// The rectangle in pixels, cut to the client area; empty when nothing is left.
PixelRect clipped(Twips left, Twips top, Twips right, Twips bottom, const WindowRect& client) {
    // Clipping happens in twips, before conversion. Left -30 and right 300 become 0 and 300, a
    // width of 300; edges that merely touch give the all-zero rectangle.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, client.width);
    bottom = std::min(bottom, client.height);
    if (right <= left || bottom <= top) return {0, 0, 0, 0};
    return {toPixels(left), toPixels(top), toPixels(right - left), toPixels(bottom - top)};
}

}  // namespace

// Halves in twips and converts afterwards. The result is not clipped to the client area.
ClientPixel centreOf(const ControlDescription& control) {
    return {toPixels(control.rect.left + control.rect.width / 2),
            toPixels(control.rect.top + control.rect.height / 2)};
}

std::vector<Overlap> overlapsOf(const WindowDescription& window) {
    std::vector<Overlap> overlaps;
    const auto& controls = window.controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // Starting at i + 1 takes each pair once and never a control with itself; three Images
        // over one spot give three overlaps.
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const ControlDescription& a = controls[i];
            const ControlDescription& b = controls[j];
            if (!isImage(a) || !isImage(b)) continue;
            // The intersection runs from the larger left and top to the smaller right and bottom.
            // For disjoint Images these cross, and clipped returns the empty rectangle.
            const PixelRect shared =
                clipped(std::max<Twips>(a.rect.left, b.rect.left), std::max<Twips>(a.rect.top, b.rect.top),
                        std::min(a.rect.right(), b.rect.right()), std::min(a.rect.bottom(), b.rect.bottom()),
                        window.client);
            if (shared.width > 0)
                overlaps.push_back({std::string(a.name) + " and " + std::string(b.name), shared});
        }
    }
    return overlaps;
}

std::vector<ClientPixel> pixelsCoveredByAtLeast(const WindowDescription& window, int count) {
    std::vector<ClientPixel> pixels;
    for (int y = 0; y < toPixels(window.client.height); ++y) {
        for (int x = 0; x < toPixels(window.client.width); ++x) {
            const auto covering = std::count_if(
                window.controls.begin(), window.controls.end(), [&](const ControlDescription& control) {
                    // Uses the same pixel-to-twip conversion as MenuModel::click, so a pixel
                    // counted here is tested at the point a click there would hit.
                    return isImage(control) && control.rect.contains(toTwips(x), toTwips(y));
                });
            if (covering >= count) pixels.push_back({x, y});
        }
    }
    return pixels;
}

}  // namespace discmenu::e2e
