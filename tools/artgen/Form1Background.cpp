#include <array>
#include <cmath>

#include "tools/artgen/Backgrounds.h"
#include "tools/artgen/Paint.h"

namespace discmenu::artgen {

namespace {

constexpr QSize kSize{97, 366};

// The first band is lit from above: brightest on rows 19 and 20, darkening
// downwards. The second is lit from below: brightest on rows 47 and 48.
constexpr int kFirstBandTop = 16;
constexpr Rgb kFirstBandLight{19, 44, 117};
constexpr std::array kFirstBand{0.55, 0.75, 0.92, 1.0,  1.0,  0.93, 0.85, 0.77,
                                0.69, 0.61, 0.54, 0.47, 0.40, 0.34, 0.28};  // rows 16..30
constexpr int kSecondBandTop = 35;
constexpr Rgb kSecondBandLight{20, 34, 80};
constexpr std::array kSecondBand{0.32, 0.37, 0.42, 0.47, 0.52, 0.57, 0.62, 0.68, 0.74,
                                 0.80, 0.87, 0.94, 1.0,  1.0,  0.9,  0.75, 0.55};  // rows 35..51

// Near-black blue rows framing the bands: (row, blue).
constexpr std::array<std::pair<int, int>, 10> kDusk{
    {{13, 3}, {14, 7}, {15, 12}, {31, 14}, {32, 8}, {33, 8}, {34, 13}, {52, 13}, {53, 8}, {54, 3}}};

QColor weighted(Rgb light, double weight) {
    const auto channel = [&](int v) { return static_cast<int>(std::lround(v * weight)); };
    return QColor(channel(light.red), channel(light.green), channel(light.blue));
}

void paintRow(QImage& image, int row, const QColor& colour) {
    for (int x = 0; x < image.width(); ++x) image.setPixelColor(x, row, colour);
}

}  // namespace

QImage drawForm1Background() {
    QImage image = blackCanvas(kSize);
    for (std::size_t i = 0; i < kFirstBand.size(); ++i) {
        paintRow(image, kFirstBandTop + static_cast<int>(i), weighted(kFirstBandLight, kFirstBand[i]));
    }
    for (std::size_t i = 0; i < kSecondBand.size(); ++i) {
        paintRow(image, kSecondBandTop + static_cast<int>(i),
                 weighted(kSecondBandLight, kSecondBand[i]));
    }
    for (const auto& [row, blue] : kDusk) paintRow(image, row, QColor(0, 0, blue));
    return image;
}

}  // namespace discmenu::artgen
