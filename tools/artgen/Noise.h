#pragma once
// Deterministic noise for textures: every value is a pure function of its
// arguments and a fixed seed, so the same build draws the same bytes on every
// run. Nothing here reads a clock or a random device.

#include <cstdint>

namespace discmenu::artgen {

// A well-mixed 32-bit hash of two integer coordinates and a seed.
std::uint32_t hash(int x, int y, std::uint32_t seed);

// Uniform in [0, 1) for each integer lattice point.
double random01(int x, int y, std::uint32_t seed);

// Smoothly interpolated lattice noise, in [0, 1); one lattice cell per unit.
double valueNoise(double x, double y, std::uint32_t seed);

// Sum of `octaves` layers of value noise, each at twice the frequency and
// half the weight of the one before; in [0, 1).
double fractalNoise(double x, double y, std::uint32_t seed, int octaves);

}  // namespace discmenu::artgen
