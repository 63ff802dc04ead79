/*
 * Ranks pictures by how far their horizontal resolution lies from the screen's, and takes the head
 * of that same ranking where one picture is wanted.
 */
#include "help/picture/ChooseResolution.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>

namespace help::picture {

int dotsPerInch(std::uint32_t headerDpi) {
    constexpr std::uint32_t defaultDpi = 96;
    constexpr std::uint32_t largestDpi = 1u << 16;
    // 65536 itself still passes, and what passes fits in an int.
    if (headerDpi == 0 || headerDpi > largestDpi) return defaultDpi;
    return static_cast<int>(headerDpi);
}

std::vector<std::size_t> resolutionOrder(std::span<const PictureHeader> headers, int screenDpi) {
    const auto dpiOf = [&](std::size_t i) {
        const auto* bitmap = std::get_if<BitmapHeader>(&headers[i]);
        // A metafile gets distance 0, so it ties with a bitmap of exactly the screen's resolution
        // and file order decides between them.
        return bitmap ? dotsPerInch(bitmap->dpiX) : screenDpi;
    };
    std::vector<std::size_t> order(headers.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Nearest first, then finer first; stable, so that among equals the
    // file's first comes first.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const long distanceA = std::labs(static_cast<long>(dpiOf(a)) - screenDpi);
        const long distanceB = std::labs(static_cast<long>(dpiOf(b)) - screenDpi);
        if (distanceA != distanceB) return distanceA < distanceB;
        // On a 96 dpi screen, bitmaps of 72 and 120 are both 24 away, and 120 goes first.
        return dpiOf(a) > dpiOf(b);
    });
    return order;
}

std::size_t chooseResolution(std::span<const PictureHeader> headers, int screenDpi) {
    return resolutionOrder(headers, screenDpi).front();
}

}  // namespace help::picture
