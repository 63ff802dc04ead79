#pragma once
// Measurements of finished pictures, shared by the generator (which tunes
// its colours with them) and by the check of the committed art (which holds
// the files to the stated values). They read pixels only; they draw nothing.
//
// Definitions, the same everywhere the art is measured:
// - a pixel is lit when its brightest channel reaches kLitThreshold;
// - a lettering's colour is the average of the brighter half of its lit
//   pixels, brightness being the sum red + green + blue.

#include <optional>
#include <span>

#include <QImage>
#include <QRect>

#include "base/window/Descriptions.h"

namespace discmenu::artgen {

inline constexpr int kLitThreshold = 24;  // 0..255, on the brightest channel

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    friend constexpr bool operator==(Rgb, Rgb) = default;
};

constexpr Rgb rgbFromHex(unsigned hex) {
    return {static_cast<int>((hex >> 16) & 0xff), static_cast<int>((hex >> 8) & 0xff),
            static_cast<int>(hex & 0xff)};
}

// The largest difference of the three channels.
int channelDistance(Rgb a, Rgb b);

bool isLit(QRgb pixel);

// The lit pixels of `image` inside `area`, leaving out any pixel that lies in
// one of `excluded` (the boxes of neighbouring labels). Pixel rectangles.
QRect litBounds(const QImage& image, const QRect& area, std::span<const QRect> excluded = {});

// The average of the brighter half of the lit pixels inside `area` (less
// `excluded`); empty when nothing there is lit.
std::optional<Rgb> brighterHalfAverage(const QImage& image, const QRect& area,
                                       std::span<const QRect> excluded = {});

// The part of a picture button's picture that a user sees whatever the
// stacking of its window's controls: inside the client area and outside
// every other control's rectangle. In the picture's own pixels; `pictureSize`
// may be smaller than the control's rectangle.
QRect unsharedVisibleArea(const WindowDescription& window, const ControlDescription& control,
                          QSize pictureSize);

}  // namespace discmenu::artgen
