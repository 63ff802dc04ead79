/*
 * Picks a picture by distance between its own dpi and the screen's; a metafile counts as being at
 * the screen's dpi, so its distance is zero.
 */
#include "help/picture/ChooseResolution.h"

#include <cstdint>
#include <cstdlib>

namespace help::picture {

int dotsPerInch(std::uint32_t headerDpi) {
    constexpr std::uint32_t defaultDpi = 96;
    constexpr std::uint32_t largestDpi = 1u << 16;
    // Every value that passes fits an int, so the cast below keeps it.
    if (headerDpi == 0 || headerDpi > largestDpi) return defaultDpi;
    return static_cast<int>(headerDpi);
}

std::size_t chooseResolution(std::span<const PictureHeader> headers, int screenDpi) {
    std::size_t best = 0;
    long bestDistance = -1;
    int bestDpi = 0;
    for (std::size_t i = 0; i < headers.size(); ++i) {
        const auto* bitmap = std::get_if<BitmapHeader>(&headers[i]);
        const int dpi = bitmap ? dotsPerInch(bitmap->dpiX) : screenDpi;
        const long distance = std::labs(static_cast<long>(dpi) - screenDpi);
        // On a 120 dpi screen, 96 and 144 are both 24 away and 144 wins; equal dpi keeps the
        // earlier index.
        if (bestDistance < 0 || distance < bestDistance || (distance == bestDistance && dpi > bestDpi)) {
            best = i;
            bestDistance = distance;
            bestDpi = dpi;
        }
    }
    return best;
}

}  // namespace help::picture
