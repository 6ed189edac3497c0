// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Noise.h"

namespace brimlow::bake {

// A mono sound being built, at SAMPLE_RATE, with sample values around [-1, 1].
class Sound {
public:
    explicit Sound(double seconds);

    std::size_t Length() const { return samples.size(); }
    const std::vector<double>& Samples() const { return samples; }
    std::vector<double>& Samples() { return samples; }

    // Adds `other` starting at `at` seconds, scaled by `gain`; the sound grows if needed.
    void Mix(const Sound& other, double at, double gain = 1.0);

    // Scales so the loudest sample reaches `peak`, and fades the very ends to avoid clicks.
    void Master(double peak);

private:
    std::vector<double> samples;
};

// Oscillator shapes.
enum class Wave { Sine, Triangle, Square, Saw };

// Envelope: rises over `attack` seconds, then decays exponentially with time constant `decay`.
double Pluck(double t, double attack, double decay);

// A tone whose frequency may glide: frequency(t) in Hz, amplitude(t) as an envelope.
Sound Tone(double seconds, Wave wave, const std::function<double(double)>& frequency,
           const std::function<double(double)>& amplitude);

// A bell-like note: a few inharmonic partials, the higher ones dying sooner.
Sound Bell(double seconds, double frequency, double decay);

// Filtered noise: a band-pass whose centre may move (centre(t) in Hz), shaped by amplitude(t).
Sound NoiseBand(double seconds, std::uint64_t seed, double q, const std::function<double(double)>& centre,
                const std::function<double(double)>& amplitude);

// Low-passed noise for thumps and pops.
Sound NoiseLow(double seconds, std::uint64_t seed, double cutoff,
               const std::function<double(double)>& amplitude);

// A short card flick: a bright noise snap with a tiny body knock.
Sound Flick(std::uint64_t seed, double brightness, double length = 0.06);

}  // namespace brimlow::bake
