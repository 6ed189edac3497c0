// SPDX-License-Identifier: MIT
#include "Synth.h"

#include <algorithm>
#include <cmath>

#include "Wav.h"

namespace brimlow::bake {

namespace {

// Band-pass biquad (constant peak gain), recomputed as its centre moves.
struct BandPass {
    // There is no b1 because it is zero in this filter. x1, x2, y1 and y2 hold the last two inputs
    // and outputs; Tune leaves them alone, so the sound runs on smoothly when the centre moves.
    double b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void Tune(double centre, double q) {
        // The clamp keeps the centre above zero and under half the sample rate, where the formulas
        // stop being useful.
        double w = 2 * M_PI * std::clamp(centre, 20.0, SAMPLE_RATE * 0.45) / SAMPLE_RATE;
        double alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        // Dividing by a0 here spares Step from doing so for each sample.
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    double Step(double x) {
        double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values must be shifted before the newer ones are replaced.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

double Oscillate(Wave wave, double phase) {
    // Keeps the fractional part, in [0, 1), so the phase may grow without limit.
    double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2 * M_PI * p);
        case Wave::Triangle:
            return 4 * std::fabs(p - 0.5) - 1;
        case Wave::Square:
            // The square peaks at 0.8, while the other shapes reach 1.
            return p < 0.5 ? 0.8 : -0.8;
        case Wave::Saw:
            return 2 * p - 1;
    }
    return 0;
}

}  // namespace

// A negative length gives an empty sound, and a part of a sample is cut off.
Sound::Sound(double seconds) : samples(static_cast<std::size_t>(std::max(0.0, seconds) * SAMPLE_RATE), 0.0) {}

void Sound::Mix(const Sound& other, double at, double gain) {
    // A negative start is moved to 0 rather than cutting off the beginning of `other`.
    std::size_t start = static_cast<std::size_t>(std::max(0.0, at) * SAMPLE_RATE);
    if (samples.size() < start + other.samples.size()) samples.resize(start + other.samples.size(), 0.0);
    // Sums are not clipped and may pass 1 until Master scales them.
    for (std::size_t i = 0; i < other.samples.size(); ++i) samples[start + i] += other.samples[i] * gain;
}

void Sound::Master(double peak) {
    double loudest = 0;
    for (double s : samples) loudest = std::max(loudest, std::fabs(s));
    // Silent or empty sounds stay as they are, which also avoids dividing by zero.
    if (loudest <= 0) return;
    double k = peak / loudest;
    // In samples: 1 ms of fade-in and 5 ms of fade-out. The first and last samples become zero,
    // and a peak inside a fade ends below `peak`.
    const std::size_t fadeIn = SAMPLE_RATE / 1000, fadeOut = SAMPLE_RATE / 200;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double f = 1.0;
        if (i < fadeIn) f = static_cast<double>(i) / fadeIn;
        std::size_t left = samples.size() - 1 - i;
        // Taking the smaller factor handles sounds so short that the two fades overlap.
        if (left < fadeOut) f = std::min(f, static_cast<double>(left) / fadeOut);
        samples[i] *= k * f;
    }
}

double Pluck(double t, double attack, double decay) {
    if (t < 0) return 0;
    // With an attack of 0 this branch is not reached, so nothing is divided by zero. Both branches
    // meet at 1 when t equals attack.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

Sound Tone(double seconds, Wave wave, const std::function<double(double)>& frequency,
           const std::function<double(double)>& amplitude) {
    Sound s(seconds);
    double phase = 0;
    std::vector<double>& out = s.Samples();
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        out[i] = Oscillate(wave, phase) * amplitude(t);
        // Adding up phase step by step keeps the wave continuous while the frequency glides;
        // computing frequency times t would make it jump.
        phase += frequency(t) / SAMPLE_RATE;
    }
    return s;
}

Sound Bell(double seconds, double frequency, double decay) {
    // Partial ratios and levels of a small struck bar: bright but not harsh.
    static const double RATIO[] = {1.0, 2.0, 2.76, 4.07, 5.4};
    static const double LEVEL[] = {1.0, 0.35, 0.45, 0.15, 0.12};
    Sound s(seconds);
    for (int p = 0; p < 5; ++p) {
        double f = frequency * RATIO[p];
        // Partials this close to half the sample rate are left out, as they could fold back as
        // false tones.
        if (f > SAMPLE_RATE * 0.45) continue;
        // The fifth partial decays 4.6 times as fast as the first.
        double d = decay / (1.0 + p * 0.9);
        s.Mix(
            Tone(
                seconds, Wave::Sine, [f](double) { return f; }, [d](double t) { return Pluck(t, 0.002, d); }),
            0, LEVEL[p]);
    }
    return s;
}

Sound NoiseBand(double seconds, std::uint64_t seed, double q, const std::function<double(double)>& centre,
                const std::function<double(double)>& amplitude) {
    Sound s(seconds);
    Rng rng(seed);
    BandPass filter;
    std::vector<double>& out = s.Samples();
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        // Retuning every 32 samples saves work; i = 0 is included, so the filter has its
        // coefficients before the first Step.
        if (i % 32 == 0) filter.Tune(centre(t), q);
        out[i] = filter.Step(rng.Signed()) * amplitude(t);
    }
    return s;
}

Sound NoiseLow(double seconds, std::uint64_t seed, double cutoff,
               const std::function<double(double)>& amplitude) {
    Sound s(seconds);
    Rng rng(seed);
    // Two one-pole stages give a gentle 12 dB/octave roll-off.
    double k = 1 - std::exp(-2 * M_PI * cutoff / SAMPLE_RATE), a = 0, b = 0;
    std::vector<double>& out = s.Samples();
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The second stage smooths the output of the first, so this order matters.
        a += k * (rng.Signed() - a);
        b += k * (a - b);
        out[i] = b * amplitude(static_cast<double>(i) / SAMPLE_RATE);
    }
    return s;
}

Sound Flick(std::uint64_t seed, double brightness, double length) {
    // The extra 20 ms gives the decay room to die out. For a length of 0.06 the noise is down to
    // about 1 percent at the end.
    Sound s(length + 0.02);
    s.Mix(NoiseBand(
              length + 0.02, seed, 1.1, [brightness](double t) { return brightness * (1.0 - t * 4.0); },
              [length](double t) { return Pluck(t, 0.0015, length / 3.5); }),
          0, 1.0);
    // The knock slides from 210 to 150 Hz and ends at 0.052 s, so a flick of length 0.012 grows
    // past its own 0.032 s.
    s.Mix(Tone(
              0.05, Wave::Sine, [](double t) { return 210 - t * 1200; },
              [](double t) { return Pluck(t, 0.001, 0.012); }),
          0.002, 0.25);
    return s;
}

}  // namespace brimlow::bake
