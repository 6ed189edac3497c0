// SPDX-License-Identifier: MIT
#pragma once

#include "Surface.h"

namespace brimlow::bake {

// A colour variant of a picture: hue turned by `hueDegrees`, saturation and brightness
// scaled. Only colours whose hue lies within `hueRange` degrees of `hueCentre` change (with a
// soft edge), so a red ground can turn green while its gold lines stay gold; a range of 180
// or more changes every colour. Greys (white frames, black lines) keep their hue-free look.
struct ColourShift {
    double hueDegrees = 0.0;
    double saturation = 1.0;
    double brightness = 1.0;
    double hueCentre = 0.0;
    double hueRange = 180.0;
};

void ApplyColourShift(cairo_surface_t* surface, const ColourShift& shift);

// Brings light greys closer to white: a grey brighter than `from` keeps only `keep` of its
// distance to white. Colours and darker greys (marks, outlines) are left alone.
void LiftLightGreys(cairo_surface_t* surface, double from, double keep);

}  // namespace brimlow::bake
