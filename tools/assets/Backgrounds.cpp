// SPDX-License-Identifier: MIT
// Table backgrounds: calm, low-contrast surfaces so the cards stay the brightest thing.
//   helpers     colour maths, per-pixel painting, vignette
//   felt        three cloth colours
//   wood        oak and walnut planks
//   gradients   dusk and ocean
//   stone       slate
//   patterns    damask and linen
#include "Backgrounds.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

#include "Noise.h"
#include "Surface.h"

namespace brimlow::bake {

namespace {

// ---- helpers ----

struct Rgb {
    double r, g, b;
};

Rgb Hex(unsigned v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}
Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Scale(const Rgb& c, double k) {
    return {c.r * k, c.g * k, c.b * k};
}

// Darkens towards the corners; strength is the loss at the far corner.
double Vignette(double u, double v, double strength) {
    double dx = (u - 0.5) * 1.2, dy = (v - 0.46);
    double d = std::sqrt(dx * dx + dy * dy) / 0.78;
    return 1.0 - strength * std::pow(std::clamp(d, 0.0, 1.0), 2.2);
}

using Shader = std::function<Rgb(int x, int y)>;

// Fills an opaque surface pixel by pixel; the tiny dither hides gradient banding.
SurfacePtr Paint(const Shader& shader, std::uint32_t ditherSeed) {
    SurfacePtr s = NewSurface(TABLE_WIDTH, TABLE_HEIGHT);
    PixelView px = Pixels(s.get());
    for (int y = 0; y < TABLE_HEIGHT; ++y) {
        for (int x = 0; x < TABLE_WIDTH; ++x) {
            Rgb c = shader(x, y);
            double dither = Hash(x, y, ditherSeed) * 0.6 / 255.0;
            auto ch = [dither](double v) {
                return static_cast<std::uint32_t>(std::lround(std::clamp(v + dither, 0.0, 1.0) * 255.0));
            };
            px.At(x, y) = 0xFF000000u | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
        }
    }
    MarkDirty(s.get());
    return s;
}

// Multiplies an existing opaque surface by a per-pixel factor.
void Modulate(cairo_surface_t* s, const std::function<double(int x, int y)>& factor) {
    PixelView px = Pixels(s);
    for (int y = 0; y < px.height; ++y) {
        for (int x = 0; x < px.width; ++x) {
            std::uint32_t& p = px.At(x, y);
            double k = factor(x, y);
            auto ch = [&](int shift) {
                double v = ((p >> shift) & 0xFF) * k;
                return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 255.0))) << shift;
            };
            p = 0xFF000000u | ch(16) | ch(8) | ch(0);
        }
    }
    MarkDirty(s);
}

double U(int x) {
    return (x + 0.5) / TABLE_WIDTH;
}
double V(int y) {
    return (y + 0.5) / TABLE_HEIGHT;
}

// ---- felt ----

SurfacePtr Felt(Rgb base, std::uint32_t seed) {
    Rgb light = Scale(base, 1.18), dark = Scale(base, 0.78);
    return Paint(
        [=](int x, int y) {
            double u = U(x), v = V(y);
            // A soft pool of light over the middle of the table.
            double dx = (u - 0.5) * 1.1, dy = v - 0.42;
            double pool = std::exp(-(dx * dx + dy * dy) * 3.2);
            Rgb c = Mix(dark, light, 0.35 + 0.55 * pool);
            // Cloth: gentle mottling, short fibres and fine grain.
            double mottle = Fbm(x / 140.0, y / 140.0, 4, seed) * 0.035;
            double fibre = ValueNoise(x / 1.6, y / 7.0, seed + 7) * 0.025 +
                           ValueNoise(x / 7.0, y / 1.6, seed + 9) * 0.02;
            double grain = Hash(x, y, seed + 3) * 0.035;
            return Scale(c, (1 + mottle + fibre + grain) * Vignette(u, v, 0.42));
        },
        seed);
}

// ---- wood ----

struct WoodTone {
    Rgb light, dark;
    double ringScale;  // pixels per ring
    double seam;       // darkness of the joints between planks
};

SurfacePtr Wood(const WoodTone& tone, std::uint32_t seed) {
    constexpr int PLANK = 240;  // three planks across the table, joints behind no card column centre
    return Paint(
        [=](int x, int y) {
            int column = x / PLANK;
            double px = x - column * PLANK;
            // Butt joints at different heights in each column; each board has its own grain.
            int joint = 430 + static_cast<int>((Hash(column, 1, seed) + 1) * 240.0);
            int plank = column * 2 + (y >= joint ? 1 : 0);
            std::uint32_t ps = seed + static_cast<std::uint32_t>(plank) * 977u;
            // Flat-sawn grain: rings around a pith far along the plank give long arches; the
            // slow warp keeps the lines from looking drawn with a ruler.
            double pithX = PLANK * (0.3 + 0.4 * (Hash(plank, 7, seed) + 1) / 2);
            double pithY = (y >= joint ? joint : 0) - 300.0 + (Hash(plank, 9, seed) + 1) * 700.0;
            double ddx = px - pithX, ddy = (y - pithY) * 0.11;
            double warp = Fbm(px / 320.0, y / 700.0 + plank * 3.1, 3, ps) * 26.0 +
                          Fbm(px / 60.0, y / 260.0, 2, ps + 5) * 3.0;
            double phase = (std::sqrt(ddx * ddx + ddy * ddy) + warp) / tone.ringScale +
                           Fbm(px / 150.0, y / 900.0, 2, ps + 19) * 1.5;
            double ring = 0.5 + 0.5 * std::sin(phase * 2 * M_PI);
            ring = std::pow(ring, 3.0);
            double fibre = ValueNoise(px / 1.3, y / 38.0, ps + 11) * 0.05 + Hash(x, y, ps + 13) * 0.025;
            double tint = Fbm(x / 300.0, y / 300.0, 3, ps + 17) * 0.06;
            Rgb c = Mix(tone.light, tone.dark, 0.2 + 0.45 * ring);
            double k = (1 + fibre + tint) * (0.96 + 0.04 * Hash(plank, 3, seed));
            // Plank joints: a thin dark line with a faint bevel highlight beside it.
            if (px < 2.0)
                k *= tone.seam;
            else if (px < 4.0)
                k *= 1.06;
            int dy = y - joint;
            if (dy >= 0 && dy < 2)
                k *= tone.seam;
            else if (dy >= 2 && dy < 4)
                k *= 1.05;
            return Scale(c, k * Vignette(U(x), V(y), 0.5));
        },
        seed);
}

// ---- gradients ----

SurfacePtr Gradient(std::vector<Rgb> stops, Rgb glow, double glowY, std::uint32_t seed) {
    return Paint(
        [=](int x, int y) {
            double u = U(x), v = V(y);
            double t = v * (stops.size() - 1);
            std::size_t i = std::min(static_cast<std::size_t>(t), stops.size() - 2);
            double f = t - i;
            f = f * f * (3 - 2 * f);
            Rgb c = Mix(stops[i], stops[i + 1], f);
            double dx = (u - 0.5) * 0.9, dy = v - glowY;
            double g = std::exp(-(dx * dx + dy * dy) * 5.0) * 0.35;
            c = Mix(c, glow, g);
            // Slow drifting veils so the surface is not flat.
            double veil = Fbm(x / 420.0, y / 260.0, 3, seed) * 0.05;
            return Scale(c, (1 + veil) * Vignette(u, v, 0.35));
        },
        seed);
}

// ---- stone ----

SurfacePtr Slate(std::uint32_t seed) {
    Rgb base = Hex(0x3C454D), light = Hex(0x4F5A63);
    return Paint(
        [=](int x, int y) {
            double u = U(x), v = V(y);
            // Layered stone: broad clouds, a cleft direction, and fine grit.
            double cloud = Fbm(x / 260.0, y / 260.0, 5, seed);
            double layer = Fbm(x / 600.0 + y / 900.0, y / 60.0, 3, seed + 3);
            double grit = Hash(x, y, seed + 5) * 0.05 + ValueNoise(x / 2.0, y / 2.0, seed + 7) * 0.04;
            Rgb c = Mix(base, light, std::clamp(0.45 + cloud * 0.55 + layer * 0.2, 0.0, 1.0));
            return Scale(c, (1 + grit) * Vignette(u, v, 0.45));
        },
        seed);
}

// ---- patterns ----

// One damask motif centred at (cx, cy): a flower of four leaves in an ogee frame.
void DamaskMotif(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 2);
        // leaf
        cairo_move_to(cr, 0, -6);
        cairo_curve_to(cr, 14, -14, 12, -34, 0, -44);
        cairo_curve_to(cr, -12, -34, -14, -14, 0, -6);
        cairo_fill(cr);
        // a slender bud between the leaves, with a seed at its tip
        cairo_save(cr);
        cairo_rotate(cr, M_PI / 4);
        cairo_move_to(cr, 0, -10);
        cairo_curve_to(cr, 6, -18, 5, -28, 0, -34);
        cairo_curve_to(cr, -5, -28, -6, -18, 0, -10);
        cairo_fill(cr);
        cairo_arc(cr, 0, -40, 3.0, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_restore(cr);
    }
    cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
    cairo_fill(cr);
    // ogee frame
    cairo_set_line_width(cr, 2.2);
    cairo_move_to(cr, 0, -80);
    cairo_curve_to(cr, 30, -62, 58, -40, 60, 0);
    cairo_curve_to(cr, 58, 40, 30, 62, 0, 80);
    cairo_curve_to(cr, -30, 62, -58, 40, -60, 0);
    cairo_curve_to(cr, -58, -40, -30, -62, 0, -80);
    cairo_stroke(cr);
    cairo_restore(cr);
}

SurfacePtr Damask(std::uint32_t seed) {
    Rgb base = Hex(0x1E3A45);
    SurfacePtr s = Paint(
        [=](int x, int y) {
            double u = U(x), v = V(y);
            double dx = (u - 0.5) * 1.1, dy = v - 0.42;
            double pool = std::exp(-(dx * dx + dy * dy) * 3.0);
            return Scale(base, 0.85 + 0.3 * pool);
        },
        seed);
    ContextPtr cr = NewContext(s.get());
    // Tone on tone: the motif is only a little lighter than the ground.
    cairo_set_source_rgba(cr.get(), 0.55, 0.75, 0.8, 0.085);
    constexpr double STEP_X = 120, STEP_Y = 160;
    for (int row = -1; row <= TABLE_HEIGHT / STEP_Y + 1; ++row) {
        for (int col = -1; col <= TABLE_WIDTH / STEP_X + 1; ++col) {
            double cx = col * STEP_X + (row % 2 ? STEP_X / 2 : 0), cy = row * STEP_Y;
            DamaskMotif(cr.get(), cx, cy, 0.95);
        }
    }
    cr.reset();
    Modulate(s.get(), [=](int x, int y) {
        double cloth = Hash(x, y, seed + 1) * 0.03 + ValueNoise(x / 1.5, y / 1.5, seed + 2) * 0.03;
        return (1 + cloth) * Vignette(U(x), V(y), 0.45);
    });
    return s;
}

SurfacePtr Linen(std::uint32_t seed) {
    Rgb base = Hex(0x7D7464);
    return Paint(
        [=](int x, int y) {
            double u = U(x), v = V(y);
            // Plain weave: warp and weft threads of slightly uneven thickness (slubs).
            double slubX = ValueNoise(x / 3.0, y / 90.0, seed) * 0.5;
            double slubY = ValueNoise(x / 90.0, y / 3.0, seed + 1) * 0.5;
            double warp = std::sin((x + slubX) * M_PI / 2.0);
            double weft = std::sin((y + slubY) * M_PI / 2.0);
            bool over = ((x / 2) + (y / 2)) % 2 == 0;
            double thread = over ? warp * 0.045 : weft * 0.045;
            double streak = ValueNoise(x / 1.0, y / 140.0, seed + 2) * 0.03 +
                            ValueNoise(x / 140.0, y / 1.0, seed + 3) * 0.03;
            double dx = (u - 0.5) * 1.1, dy = v - 0.42;
            double pool = std::exp(-(dx * dx + dy * dy) * 3.0);
            return Scale(base, (0.88 + 0.22 * pool) * (1 + thread + streak) * Vignette(u, v, 0.4));
        },
        seed);
}

struct Recipe {
    std::string name;
    std::function<SurfacePtr()> draw;
};

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"bg_felt_green", [] { return Felt(Hex(0x246B3D), 11); }},
        {"bg_felt_blue", [] { return Felt(Hex(0x1F4F78), 12); }},
        {"bg_wood_oak",
         [] {
             return Wood({Hex(0xA8784A), Hex(0x7A5130), 19.0, 0.62}, 13);
         }},
        {"bg_gradient_dusk",
         [] {
             return Gradient({Hex(0x262049), Hex(0x47325E), Hex(0x77425F), Hex(0x8E5158)}, Hex(0xB0708A),
                             0.25, 14);
         }},
        {"bg_felt_burgundy", [] { return Felt(Hex(0x6E2233), 15); }},
        {"bg_pattern_damask", [] { return Damask(16); }},
        {"bg_wood_walnut",
         [] {
             return Wood({Hex(0x6A4530), Hex(0x3E2619), 14.0, 0.55}, 17);
         }},
        {"bg_gradient_ocean",
         [] {
             return Gradient({Hex(0x0F6172), Hex(0x0C4862), Hex(0x0A2F4C), Hex(0x081E36)}, Hex(0x3FA3A8),
                             0.12, 18);
         }},
        {"bg_slate", [] { return Slate(19); }},
        {"bg_pattern_linen", [] { return Linen(20); }},
    };
    return recipes;
}

}  // namespace

const std::vector<std::string>& BackgroundNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Recipe& r : Recipes()) n.push_back(r.name);
        return n;
    }();
    return names;
}

bool BakeBackgrounds(const std::string& outDir) {
    // Each picture is independent; a few workers share them.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    auto work = [&] {
        for (std::size_t i = next++; i < Recipes().size(); i = next++) {
            SurfacePtr s = Recipes()[i].draw();
            if (!WritePng(s.get(), outDir + "/Textures/Background/" + Recipes()[i].name + ".png")) ok = false;
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < 3; ++i) workers.emplace_back(work);
    for (std::thread& t : workers) t.join();
    return ok;
}

}  // namespace brimlow::bake
