/*
 * Builds smooth noise in layers: hash() scrambles a lattice point, random01() turns that into a
 * fraction, valueNoise() blends four corners, and fractalNoise() sums octaves.
 */
#include "tools/artgen/Noise.h"

#include <cmath>

namespace discmenu::artgen {

std::uint32_t hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9e3779b9u;
    h ^= static_cast<std::uint32_t>(x) * 0x85ebca6bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xc2b2ae35u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

double random01(int x, int y, std::uint32_t seed) {
    // The top 24 bits fit a double exactly, and the largest quotient stays below 1.
    return static_cast<double>(hash(x, y, seed) >> 8) / static_cast<double>(1u << 24);
}

double valueNoise(double x, double y, std::uint32_t seed) {
    // Floor, unlike truncation, keeps negative cells whole: -0.25 lies in cell -1 at 0.75.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    // Flat slopes at 0 and 1 hide the cell borders.
    const auto smooth = [](double t) { return t * t * (3.0 - 2.0 * t); };
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double top = random01(ix, iy, seed) * (1 - tx) + random01(ix + 1, iy, seed) * tx;
    const double bottom =
        random01(ix, iy + 1, seed) * (1 - tx) + random01(ix + 1, iy + 1, seed) * tx;
    return top * (1 - ty) + bottom * ty;
}

double fractalNoise(double x, double y, std::uint32_t seed, int octaves) {
    double sum = 0;
    double weight = 0.5;
    double total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * valueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 101u);
        total += weight;
        x *= 2;
        y *= 2;
        weight *= 0.5;
    }
    // Needs at least one octave, or this divides zero by zero. The factor keeps rounding from
    // reaching 1.
    return sum / total * 0.999999;
}

}  // namespace discmenu::artgen
