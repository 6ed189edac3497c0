// SPDX-License-Identifier: MIT
#include "Noise.h"

#include <cmath>

namespace brimlow::bake {

// Repeatable randomness in two forms. Rng advances a stored state, so a draw depends on how many
// came before it, while Hash depends on its arguments alone and can be asked in any order.
// ValueNoise blends Hash at the four corners of a cell, and Fbm adds up ValueNoise layers.
std::uint64_t Rng::Next() {
    // splitmix64
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::Unit() {
    // The top 53 bits fill a double's precision exactly, so the result stays below 1.
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

double Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                      static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return static_cast<double>(h) / 2147483647.5 - 1.0;
}

double ValueNoise(double x, double y, std::uint32_t seed) {
    // Floor, unlike a plain cast, rounds down below zero: -0.3 lies in cell -1 at 0.7.
    double fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    double tx = x - fx, ty = y - fy;
    // Quintic fade keeps the layers free of grid creases.
    double sx = tx * tx * tx * (tx * (tx * 6 - 15) + 10), sy = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
    double a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    double c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    double top = a + (b - a) * sx, bottom = c + (d - c) * sx;
    return top + (bottom - top) * sy;
}

double Fbm(double x, double y, int octaves, std::uint32_t seed, double gain) {
    double sum = 0, amplitude = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each layer has its own seed; otherwise all would share the same value at the origin.
        sum += amplitude * ValueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 101u);
        norm += amplitude;
        amplitude *= gain;
        x *= 2.0;
        y *= 2.0;
    }
    // Dividing by the summed amplitudes, 1.75 for three layers at gain 0.5, keeps the range.
    return sum / norm;
}

}  // namespace brimlow::bake
