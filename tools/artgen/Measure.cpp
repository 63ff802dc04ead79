/*
 * Measures lit pixels in a picture and works out which part of a button's picture no other picture
 * button overlaps. litBounds() and brighterHalfAverage() share one scan, so the same clipping,
 * threshold and exclusions apply to both. unsharedVisibleArea() reads no pixels, just the window's
 * layout, and returns a rectangle in the picture's own coordinates, the kind the other two take as
 * their area.
 */
#include "tools/artgen/Measure.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace discmenu::artgen {

namespace {

bool inAny(std::span<const QRect> boxes, int x, int y) {
    return std::any_of(boxes.begin(), boxes.end(),
                       [&](const QRect& box) { return box.contains(x, y); });
}

// Calls visit(x, y, pixel) for each lit pixel of area less excluded.
template <typename Visit>
void forEachLit(const QImage& image, const QRect& area, std::span<const QRect> excluded,
                Visit visit) {
    // Clipping keeps pixel() within the image. An area wholly outside gives an empty rectangle,
    // whose bottom lies above its top, so the loops do not run; QRect edges are inclusive, hence
    // `<=`.
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (isLit(pixel) && !inAny(excluded, x, y)) visit(x, y, pixel);
        }
    }
}

QRect pixelRect(ControlRect rect) {
    return {toPixels(rect.left), toPixels(rect.top), toPixels(rect.width), toPixels(rect.height)};
}

}  // namespace

// For example, (200, 30, 90) and (190, 35, 90) are 10 apart.
int channelDistance(Rgb a, Rgb b) {
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green),
                     std::abs(a.blue - b.blue)});
}

bool isLit(QRgb pixel) {
    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) >= kLitThreshold;
}

QRect litBounds(const QImage& image, const QRect& area, std::span<const QRect> excluded) {
    // A null rectangle adds nothing to a union, so the first lit pixel sets the bounds; with none
    // lit the result stays null.
    QRect bounds;
    forEachLit(image, area, excluded,
               [&](int x, int y, QRgb) { bounds = bounds.united(QRect(x, y, 1, 1)); });
    return bounds;
}

std::optional<Rgb> brighterHalfAverage(const QImage& image, const QRect& area,
                                       std::span<const QRect> excluded) {
    std::vector<QRgb> lit;
    forEachLit(image, area, excluded, [&](int, int, QRgb pixel) { lit.push_back(pixel); });
    if (lit.empty()) return std::nullopt;
    const auto brightness = [](QRgb p) { return qRed(p) + qGreen(p) + qBlue(p); };
    // Ties are broken by the pixel value so that the result never depends on
    // the order of the pixels.
    std::sort(lit.begin(), lit.end(), [&](QRgb a, QRgb b) {
        const int ba = brightness(a);
        const int bb = brightness(b);
        return ba != bb ? ba > bb : a > b;
    });
    // Rounding up keeps at least one pixel: 1 lit pixel gives 1, 5 give 3. The divisor below is
    // therefore never zero.
    const std::size_t half = (lit.size() + 1) / 2;
    long red = 0, green = 0, blue = 0;
    for (std::size_t i = 0; i < half; ++i) {
        red += qRed(lit[i]);
        green += qGreen(lit[i]);
        blue += qBlue(lit[i]);
    }
    const auto n = static_cast<long>(half);
    // Adding n / 2 rounds to the nearest whole value: a sum of 301 over 2 pixels gives 151.
    return Rgb{static_cast<int>((red + n / 2) / n), static_cast<int>((green + n / 2) / n),
               static_cast<int>((blue + n / 2) / n)};
}

QRect unsharedVisibleArea(const WindowDescription& window, const ControlDescription& control,
                          QSize pictureSize) {
    const QRect own = pixelRect(control.rect);
    const QRect client(0, 0, toPixels(window.client.width), toPixels(window.client.height));
    QRect area = QRect(own.topLeft(), pictureSize).intersected(client);
    // Neighbouring buttons overlap in full-width horizontal bands, so cutting
    // a shared band off the top or bottom leaves a rectangle.
    for (const ControlDescription& other : window.controls) {
        // The control is recognised by its address, so the caller must pass the element of
        // window.controls itself; a copy of an image control would count as its own neighbour and
        // cut everything away.
        if (&other == &control || other.kind != ControlKind::Image) continue;
        const QRect shared = area.intersected(pixelRect(other.rect));
        if (shared.isEmpty()) continue;
        // With rows 0 to 99, a neighbour sharing 90 to 99 moves the bottom to 89. A band that does
        // not reach the top counts as a bottom one, and all rows below its start are dropped.
        if (shared.top() <= area.top()) {
            area.setTop(shared.bottom() + 1);
        } else {
            area.setBottom(shared.top() - 1);
        }
    }
    return area.translated(-own.topLeft());
}

}  // namespace discmenu::artgen
