// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace brimlow::bake {

// Small seeded generators of our own, so every bake gives the same pictures and sounds.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state(seed) {}
    std::uint64_t Next();
    // Uniform in [0, 1).
    double Unit();
    // Uniform in [-1, 1).
    double Signed() { return Unit() * 2.0 - 1.0; }

private:
    std::uint64_t state;
};

// Smooth value noise on an integer lattice, in [-1, 1].
double ValueNoise(double x, double y, std::uint32_t seed);

// Fractal sum of `octaves` value-noise layers, each twice the frequency and `gain` times the
// amplitude of the one before; roughly in [-1, 1].
double Fbm(double x, double y, int octaves, std::uint32_t seed, double gain = 0.5);

// A hash of a lattice point in [-1, 1]: per-pixel grain without keeping a generator.
double Hash(int x, int y, std::uint32_t seed);

}  // namespace brimlow::bake
