// SPDX-License-Identifier: MIT
// The game's sound effects, synthesised: card noises are shaped noise, rewards are bells
// and brass. Peaks stay well below full scale so several may play at once.
#include "Sounds.h"

#include <cmath>
#include <functional>

#include "Synth.h"
#include "Wav.h"

namespace brimlow::bake {

namespace {

// Equal-tempered pitch: semitones above A4.
double Note(int semitonesFromA4) {
    // Dividing by 12.0 keeps the fraction of an octave; C5 is 3 semitones up, so 440 * 2^(3/12)
    // gives about 523.3 Hz.
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}
// Offsets from A4 for Note, not frequencies. Adding 12 raises a note by an octave, as in C5 = 3,
// C6 = 15 and C7 = 27.
constexpr int C5 = 3, E5 = 7, G5 = 10, C6 = 15, E6 = 19, G6 = 22, A6 = 24, C7 = 27, B5 = 14, G4 = -2, C4 = -9;

// A gentle one-pole low-pass over a whole sound, to round off square-wave edges.
void Soften(Sound& s, double k) {
    // The filter starts from silence, and each output is also its next state. With k = 0.25 a jump
    // from 0 to 0.8 comes out as 0.2, then 0.35; a k of 1 would change nothing.
    double a = 0;
    for (double& x : s.Samples()) x = (a += k * (x - a));
}

Sound CardError() {
    // A low "uh-uh": two short falling buzzes over a soft body tone.
    Sound s(0.3);
    // The buzzes start at 0 and 0.15 s and last 0.12 s, so a short gap separates them and the
    // second ends at 0.27 s, inside the 0.3 s sound.
    for (int i = 0; i < 2; ++i) {
        // Each buzz slides down by 80 Hz per second, so the first falls from 160 to about 150 Hz.
        double f = i == 0 ? 160 : 140;
        s.Mix(Tone(
                  0.12, Wave::Square, [f](double t) { return f - t * 80; },
                  [](double t) {
                      // A 6 ms rise, a flat hold up to 0.1 s, then a straight fall that reaches
                      // zero just as the 0.12 s tone ends, so it does not stop with a click.
                      return t < 0.1 ? std::min(1.0, t / 0.006) : std::max(0.0, 1 - (t - 0.1) / 0.02);
                  }),
              i * 0.15, 0.6);
        // The body stays at half the buzz's starting pitch, an octave below, and does not follow
        // its slide.
        s.Mix(Tone(
                  0.12, Wave::Sine, [f](double) { return f / 2; },
                  [](double t) { return Pluck(t, 0.005, 0.05); }),
              i * 0.15, 0.8);
    }
    // Softening lowers the peaks, so it has to come before Master, which then sets the final
    // level.
    Soften(s, 0.25);
    s.Master(0.3);
    return s;
}

Sound Foundation() {
    // A card lands on its suit: a tap and a bright two-note chime.
    Sound s(0.6);
    // The gains set only the balance between the layers, because Master rescales the finished mix.
    s.Mix(Flick(21, 2600, 0.05), 0, 0.6);
    s.Mix(Bell(0.55, Note(C6), 0.22), 0.02, 0.5);
    s.Mix(Bell(0.5, Note(G6), 0.18), 0.07, 0.35);
    s.Master(0.45);
    return s;
}

Sound DrawOne() {
    Sound s = Flick(31, 3200, 0.07);
    s.Master(0.42);
    return s;
}

Sound DrawThree() {
    Sound s(0.3);
    // Each flick has its own seed, so the three are not copies. They start at 0, 0.055 and 0.11 s,
    // getting brighter (2800, 3200, 3600) and quieter (1.0, 0.88, 0.76).
    for (int i = 0; i < 3; ++i) s.Mix(Flick(41 + i, 2800 + i * 400, 0.06), i * 0.055, 1.0 - i * 0.12);
    s.Master(0.42);
    return s;
}

Sound Whoosh(bool rising) {
    const double length = 0.34;
    // The centre glides by equal ratios in equal times: 450 to 2250 Hz when rising, 2300 to 460 Hz
    // when falling. The half-sine envelope starts and ends near zero; t stays below length, so the
    // sine is not negative and the fractional power is defined.
    Sound s = NoiseBand(
        length, rising ? 51 : 52, 1.6,
        [rising, length](double t) {
            double u = t / length;
            return rising ? 450 * std::pow(5.0, u) : 2300 * std::pow(0.2, u);
        },
        [length](double t) { return std::pow(std::sin(M_PI * t / length), 1.6); });
    s.Master(0.3);
    return s;
}

Sound NewDeal() {
    // A riffle: a burst of flicks that quickens and settles, then the squared-up deck.
    Sound s(1.0);
    Rng rng(61);
    double t = 0;
    for (int i = 0; i < 28; ++i) {
        // The fixed part of the gap shrinks from 0.038 s at the first flick to about 0.018 s at
        // the last, which makes the riffle quicken.
        double gap = 0.018 + 0.02 * std::exp(-i / 6.0) + rng.Unit() * 0.008;
        s.Mix(Flick(100 + i, 2200 + rng.Unit() * 2200, 0.035), t, 0.55 + rng.Unit() * 0.35);
        t += gap;
    }
    // By now t lies one gap past the last flick's start, so this thump follows the riffle wherever
    // the random gaps have led.
    s.Mix(NoiseLow(0.12, 62, 600, [](double x) { return Pluck(x, 0.003, 0.03); }), t + 0.04, 1.2);
    s.Master(0.42);
    return s;
}

Sound NewRecord() {
    Sound s(1.3);
    const int notes[] = {C6, E6, G6, C7};
    // The last note is louder and rings longer. It starts at 0.3 s and lasts 1.0 s, which fills
    // the 1.3 s exactly.
    for (int i = 0; i < 4; ++i)
        s.Mix(Bell(1.0, Note(notes[i]), i == 3 ? 0.5 : 0.25), i * 0.1, i == 3 ? 0.8 : 0.55);
    // The offsets cycle through 27, 31 and 35 semitones, so the sparkle climbs in steps of four
    // semitones, twice over.
    for (int i = 0; i < 6; ++i) s.Mix(Bell(0.3, Note(C7 + (i % 3) * 4), 0.06), 0.45 + i * 0.07, 0.18);
    s.Master(0.45);
    return s;
}

Sound PlaceCard() {
    // A soft "thock" of a card set down on cloth.
    Sound s(0.14);
    s.Mix(NoiseLow(0.1, 71, 1400, [](double t) { return Pluck(t, 0.001, 0.018); }), 0, 1.0);
    // A faint knock under the noise, sliding from 230 Hz to about 158 Hz over its 0.08 s.
    s.Mix(Tone(
              0.08, Wave::Sine, [](double t) { return 230 - t * 900; },
              [](double t) { return Pluck(t, 0.001, 0.02); }),
          0, 0.35);
    s.Master(0.42);
    return s;
}

Sound Undo() {
    // A quick backward swipe.
    Sound s(0.24);
    // The centre drops from 2800 to 840 Hz; the 0.18 s in the envelope must match the length so
    // that the swipe closes at zero.
    s.Mix(NoiseBand(
              0.18, 81, 1.4, [](double t) { return 2800 * std::pow(0.3, t / 0.18); },
              [](double t) { return std::pow(std::sin(M_PI * t / 0.18), 1.3); }),
          0, 1.0);
    // The flick begins as the swipe dies away and marks the card's arrival.
    s.Mix(Flick(82, 1800, 0.04), 0.16, 0.5);
    s.Master(0.36);
    return s;
}

// A brass-like note: saw through a brightness that opens with the attack, slight vibrato.
Sound Brass(double seconds, double frequency, double release) {
    // The raw tone is built first and then filtered in place below, so pitch and loudness are
    // settled before the brightness is.
    Sound raw = Tone(
        seconds, Wave::Saw,
        [frequency](double t) {
            // The vibrato moves the pitch by up to 0.4 percent at 5.5 Hz. Its depth grows over the
            // first quarter second, so short notes stay almost steady.
            return frequency * (1 + 0.004 * std::sin(2 * M_PI * 5.5 * t) * std::min(1.0, t * 4));
        },
        [seconds, release](double t) {
            double a = std::min(1.0, t / 0.03);
            // The release is a straight fall over the last `release` seconds, timed to reach zero
            // at the end of the note.
            double r = t > seconds - release ? std::max(0.0, (seconds - t) / release) : 1.0;
            return a * r * (0.85 + 0.15 * std::exp(-t / 0.08));
        });
    // Low-pass whose cutoff falls from bright to mellow after the attack.
    std::vector<double>& v = raw.Samples();
    // State of two one-pole stages in series, carried from sample to sample.
    double y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        // The cutoff starts at 3500 Hz and sinks towards 900 Hz; after 0.12 s it is about 1856 Hz.
        double cutoff = 900 + 2600 * std::exp(-t / 0.12);
        double k = 1 - std::exp(-2 * M_PI * cutoff / SAMPLE_RATE);
        y1 += k * (v[i] - y1);
        y2 += k * (y1 - y2);
        // Writing in place is fine because the filter's memory is in y1 and y2, not in earlier
        // samples.
        v[i] = y2;
    }
    return raw;
}

Sound Victory() {
    // Fanfare: three quick pick-up notes, then a held major chord.
    Sound s(2.0);
    const int pickups[] = {G4, C5, E5};
    // Notes start 0.13 s apart but last 0.14 s, so they overlap slightly. A fourth step would fall
    // at 0.39 s, where the chord enters.
    for (int i = 0; i < 3; ++i) s.Mix(Brass(0.14, Note(pickups[i]), 0.04), i * 0.13, 0.6);
    const int chord[] = {C5, E5, G5, C4};
    for (int n : chord) s.Mix(Brass(1.4, Note(n), 0.6), 0.39, n == C4 ? 0.35 : 0.45);
    s.Mix(Bell(1.2, Note(C7), 0.4), 0.39, 0.12);
    s.Master(0.5);
    return s;
}

Sound Fireworks() {
    Sound s(1.6);
    Rng rng(91);
    for (int burst = 0; burst < 3; ++burst) {
        double at = burst * 0.38;
        // Seeds 92 to 94 give each burst its own thump.
        s.Mix(NoiseLow(0.25, 92 + burst, 700, [](double t) { return Pluck(t, 0.002, 0.05); }), at, 1.0);
        // crackle: sparse bright ticks fading out
        for (int i = 0; i < 22; ++i) {
            double t = at + 0.06 + rng.Unit() * 0.45;
            // Seeds step by 50 per burst and there are 22 ticks, so no two ticks share one. The
            // later a tick falls after its burst, the quieter it is.
            s.Mix(Flick(200 + burst * 50 + i, 3500 + rng.Unit() * 3000, 0.012), t,
                  0.35 * std::exp(-(t - at) / 0.3));
        }
    }
    s.Master(0.42);
    return s;
}

Sound CardsFlip() {
    Sound s(0.14);
    s.Mix(Flick(101, 2400, 0.045), 0, 1.0);
    s.Mix(Flick(102, 3400, 0.03), 0.045, 0.5);
    s.Master(0.4);
    return s;
}

Sound Reward() {
    // Coins: a short high pair, the second ringing on.
    Sound s(0.7);
    s.Mix(Tone(
              0.08, Wave::Square, [](double) { return Note(B5); },
              [](double t) { return Pluck(t, 0.002, 0.04); }),
          0, 0.25);
    s.Mix(Bell(0.6, Note(B5), 0.08), 0, 0.4);
    s.Mix(Tone(
              0.5, Wave::Square, [](double) { return Note(E6); },
              [](double t) { return Pluck(t, 0.002, 0.12); }),
          0.08, 0.22);
    s.Mix(Bell(0.6, Note(E6), 0.25), 0.08, 0.5);
    // Rounds off the square waves, and the bells with them, before the level is set.
    Soften(s, 0.5);
    s.Master(0.42);
    return s;
}

Sound StarFly() {
    // A rising shimmer as the stars take off.
    const double length = 0.6;
    Sound s(length + 0.2);
    // The pitch climbs from 700 to 2100 Hz while an 18 Hz tremolo swings the level between 0.4 and
    // 1.0 of the half-sine envelope.
    s.Mix(Tone(
              length, Wave::Sine, [length](double t) { return 700 * std::pow(3.0, t / length); },
              [length](double t) {
                  return std::sin(M_PI * t / length) * (0.7 + 0.3 * std::sin(2 * M_PI * 18 * t));
              }),
          0, 0.6);
    Rng rng(111);
    for (int i = 0; i < 9; ++i)
        s.Mix(Bell(0.2, 2000 + rng.Unit() * 2500, 0.04), i * 0.065 + rng.Unit() * 0.02, 0.2);
    s.Master(0.36);
    return s;
}

Sound StarCollect() {
    Sound s(0.4);
    s.Mix(Bell(0.4, Note(C7), 0.1), 0, 0.7);
    // Doubling the frequency puts this note an octave above G6.
    s.Mix(Bell(0.3, Note(G6) * 2, 0.06), 0.03, 0.3);
    s.Master(0.4);
    return s;
}

Sound Achievement() {
    Sound s(1.0);
    s.Mix(Bell(0.8, Note(E6), 0.22), 0, 0.6);
    // This bell ends at 0.12 + 0.9 = 1.02 s, so Mix lengthens the one-second sound a little.
    s.Mix(Bell(0.9, Note(A6), 0.35), 0.12, 0.7);
    Rng rng(121);
    for (int i = 0; i < 5; ++i) s.Mix(Bell(0.2, 3000 + rng.Unit() * 1500, 0.04), 0.2 + i * 0.06, 0.15);
    s.Master(0.45);
    return s;
}

// One output file: `name` is its stem, and `make` synthesises the sound afresh on each call.
struct Recipe {
    std::string name;
    std::function<Sound()> make;
};

// The single table behind both SoundNames and BakeSounds. Names must differ, or one sound would be
// written to another's path; a "-wav" ending belongs to the stem, giving "undo.wav" but
// "victory-wav.wav".
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"achievement", Achievement},
        {"card_error-wav", CardError},
        {"cardbacksite-wav", Foundation},
        {"draw_card1-wav", DrawOne},
        {"draw_card3-wav", DrawThree},
        {"main_menu_slide_in-wav", [] { return Whoosh(true); }},
        {"main_menu_slide_out-wav", [] { return Whoosh(false); }},
        {"new_deal-wav", NewDeal},
        {"new_record", NewRecord},
        {"place_card-wav", PlaceCard},
        {"undo", Undo},
        {"victory-wav", Victory},
        {"card-fireworks", Fireworks},
        {"cards_flip", CardsFlip},
        {"Reward", Reward},
        {"star_fly", StarFly},
        {"star_collect", StarCollect},
    };
    return recipes;
}

}  // namespace

// Copied once from the recipes on the first call, so the list follows the table without separate
// upkeep.
const std::vector<std::string>& SoundNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Recipe& r : Recipes()) n.push_back(r.name);
        return n;
    }();
    return names;
}

bool BakeSounds(const std::string& outDir) {
    for (const Recipe& recipe : Recipes()) {
        // Stops at the first failure and leaves the files already written. The temporary sound
        // lives until WriteWav returns, so its samples stay valid during the call.
        if (!WriteWav(outDir + "/Sound/" + recipe.name + ".wav", recipe.make().Samples())) return false;
    }
    return true;
}

}  // namespace brimlow::bake
