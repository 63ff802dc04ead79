/*
 * Reduces a picture's colours to a small table and finds the entry closest to a given colour.
 * cutPalette() keeps splitting the box with the widest channel spread, then averages each box;
 * nearestIndex() works on any table, including one made that way.
 */
#include "tools/artgen/Palette.h"

#include <algorithm>
#include <limits>

namespace discmenu::artgen {

namespace {

using Box = std::vector<QRgb>;

int channel(QRgb colour, int which) {
    return which == 0 ? qRed(colour) : which == 1 ? qGreen(colour) : qBlue(colour);
}

// The channel with the widest spread in `box`, and that spread.
std::pair<int, int> widest(const Box& box) {
    int bestChannel = 0;
    // Starting at -1 lets the first channel win even at spread 0; ties keep the earlier channel.
    // The box must not be empty.
    int bestSpread = -1;
    for (int c = 0; c < 3; ++c) {
        const auto [low, high] = std::minmax_element(
            box.begin(), box.end(), [c](QRgb a, QRgb b) { return channel(a, c) < channel(b, c); });
        const int spread = channel(*high, c) - channel(*low, c);
        if (spread > bestSpread) {
            bestSpread = spread;
            bestChannel = c;
        }
    }
    return {bestChannel, bestSpread};
}

QRgb average(const Box& box) {
    long r = 0, g = 0, b = 0;
    for (QRgb c : box) {
        r += qRed(c);
        g += qGreen(c);
        b += qBlue(c);
    }
    const auto n = static_cast<long>(box.size());
    return qRgb(static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n),
                static_cast<int>((b + n / 2) / n));
}

}  // namespace

std::vector<QRgb> cutPalette(std::vector<QRgb> colours, std::size_t count) {
    std::vector<QRgb> palette{qRgb(0, 0, 0)};
    // Also keeps `count - 1` below from wrapping when count is 0; black is returned even then.
    if (colours.empty() || count < 2) return palette;
    std::vector<Box> boxes{std::move(colours)};
    // Black takes one place, so a count of 16 allows 15 boxes.
    while (boxes.size() < count - 1) {
        // Split the box with the widest spread; stop when every box is one colour.
        std::size_t pick = 0;
        int pickSpread = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const int spread = widest(boxes[i]).second;
            if (spread > pickSpread) {
                pickSpread = spread;
                pick = i;
            }
        }
        if (pickSpread == 0) break;
        Box& box = boxes[pick];
        const int c = widest(box).first;
        // Ties fall back to the whole value, so the cut does not depend on the input order.
        std::sort(box.begin(), box.end(), [c](QRgb a, QRgb b) {
            return channel(a, c) != channel(b, c) ? channel(a, c) < channel(b, c) : a < b;
        });
        // A spread above 0 means at least two entries, so neither half is empty: 5 split into 2
        // and 3. Repeated colours count each time and pull the cut towards them.
        Box upper(box.begin() + static_cast<long>(box.size() / 2), box.end());
        box.resize(box.size() / 2);
        // Growing the vector may move its boxes, so `box` must not be used after this.
        boxes.push_back(std::move(upper));
    }
    for (const Box& box : boxes) palette.push_back(average(box));
    return palette;
}

std::size_t nearestIndex(std::span<const QRgb> palette, QRgb colour) {
    std::size_t best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const long dr = qRed(colour) - qRed(palette[i]);
        const long dg = qGreen(colour) - qGreen(palette[i]);
        const long db = qBlue(colour) - qBlue(palette[i]);
        // A difference of 10 costs 400 in green, 300 in red and 200 in blue. Equal distances keep
        // the lower index, and an empty palette gives 0.
        const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

}  // namespace discmenu::artgen
