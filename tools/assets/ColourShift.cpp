// SPDX-License-Identifier: MIT
#include "ColourShift.h"

#include <algorithm>
#include <cmath>

namespace brimlow::bake {

namespace {

// Recolours pictures in place, one packed 32-bit pixel at a time, with alpha in the top byte and
// colours premultiplied by it. ApplyColourShift divides the alpha out, converts with ToHsv, scales
// the shift by Weight, then goes back through FromHsv and multiplies the alpha in again.
// LiftLightGreys works on the raw channels, which it can do because it skips pixels that are not
// opaque. Both finish with MarkDirty, since cairo does not see direct pixel writes.
struct Hsv {
    double h, s, v;
};

Hsv ToHsv(double r, double g, double b) {
    double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    double h = 0;
    if (d > 1e-9) {
        if (mx == r)
            h = std::fmod((g - b) / d, 6.0);
        else if (mx == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h *= 60;
        // Hues between magenta and red come out negative: (1, 0, 0.5) gives -30, stored as 330.
        if (h < 0) h += 360;
    }
    return {h, mx > 0 ? d / mx : 0, mx};
}

void FromHsv(const Hsv& c, double& r, double& g, double& b) {
    // hp is the sixth of the colour wheel and x the channel rising or falling within it. Hue 90 at
    // full saturation and value gives hp 1.5 and x 0.5, so case 1 yields (0.5, 1, 0).
    double cc = c.v * c.s, hp = std::fmod(c.h, 360.0) / 60.0,
           x = cc * (1 - std::fabs(std::fmod(hp, 2.0) - 1));
    double m = c.v - cc;
    double rr = 0, gg = 0, bb = 0;
    switch (static_cast<int>(hp)) {
        case 0:
            rr = cc, gg = x;
            break;
        case 1:
            rr = x, gg = cc;
            break;
        case 2:
            gg = cc, bb = x;
            break;
        case 3:
            gg = x, bb = cc;
            break;
        case 4:
            rr = x, bb = cc;
            break;
        default:
            rr = cc, bb = x;
            break;
    }
    r = rr + m, g = gg + m, b = bb + m;
}

// How strongly a colour takes the shift: fully inside the hue range, fading over 20 degrees.
double Weight(const Hsv& c, const ColourShift& shift) {
    // Tested before the grey check, so with a full range near-greys are scaled too.
    if (shift.hueRange >= 180.0) return 1.0;
    if (c.s < 0.08) return 0.0;
    // Shortest way round the wheel: hue 350 against centre 10 gives 880, then 160, then a distance
    // of 20.
    double d = std::fabs(std::fmod(c.h - shift.hueCentre + 540.0, 360.0) - 180.0);
    // With a range of 20 the weight is 1 up to 20 degrees, 0.5 at 30 and 0 from 40 on.
    return std::clamp((shift.hueRange + 20.0 - d) / 20.0, 0.0, 1.0);
}

}  // namespace

void ApplyColourShift(cairo_surface_t* surface, const ColourShift& shift) {
    PixelView px = Pixels(surface);
    for (int y = 0; y < px.height; ++y) {
        for (int x = 0; x < px.width; ++x) {
            std::uint32_t& p = px.At(x, y);
            double a = ((p >> 24) & 0xFF) / 255.0;
            // Fully transparent pixels hold no colour, and dividing by their alpha would fail.
            if (a <= 0) continue;
            double r = ((p >> 16) & 0xFF) / 255.0 / a, g = ((p >> 8) & 0xFF) / 255.0 / a,
                   b = (p & 0xFF) / 255.0 / a;
            Hsv c = ToHsv(std::min(r, 1.0), std::min(g, 1.0), std::min(b, 1.0));
            double weight = Weight(c, shift);
            if (weight <= 0) continue;
            // Adding 360 keeps negative turns in range: hue 20 turned by -60 becomes 320.
            c.h = std::fmod(c.h + weight * shift.hueDegrees + 360.0, 360.0);
            c.s = std::clamp(c.s * (1 + weight * (shift.saturation - 1)), 0.0, 1.0);
            c.v = std::clamp(c.v * (1 + weight * (shift.brightness - 1)), 0.0, 1.0);
            FromHsv(c, r, g, b);
            auto channel = [a](double v) {
                return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * a * 255));
            };
            p = (p & 0xFF000000u) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
        }
    }
    MarkDirty(surface);
}

void LiftLightGreys(cairo_surface_t* surface, double from, double keep) {
    PixelView px = Pixels(surface);
    for (int y = 0; y < px.height; ++y) {
        for (int x = 0; x < px.width; ++x) {
            std::uint32_t& p = px.At(x, y);
            if ((p >> 24) != 0xFF) continue;  // edges and corners stay as drawn
            int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            int mx = std::max({r, g, b}), mn = std::min({r, g, b});
            // A grey may spread at most 12 between channels; with `from` at 0.74 its brightest
            // channel must be 189 or more.
            if (mx - mn > 12 || mx < from * 255) continue;
            auto lift = [keep](int v) {
                // With `keep` at 0.35, a value of 200 is 55 short of white, keeps 19.25 of that
                // and becomes 236.
                return static_cast<std::uint32_t>(std::lround(255 - (255 - v) * keep));
            };
            p = 0xFF000000u | (lift(r) << 16) | (lift(g) << 8) | lift(b);
        }
    }
    MarkDirty(surface);
}

}  // namespace brimlow::bake
