// SPDX-License-Identifier: MIT
#pragma once

struct SDL_Surface;

namespace brimlow {

// Resamples a part of a picture to an exact pixel size with an area (box) filter, which keeps
// fine lines of the card art that point sampling would drop. Colours are averaged weighted by
// their alpha, so transparent edges do not darken.
class ArtScaler {
public:
    // A new RGBA surface of width x height (the caller owns it); nullptr when the region is
    // empty, outside the picture or a size is not positive.
    static SDL_Surface* Resample(SDL_Surface* source, int x, int y, int w, int h, int width, int height);
};

}  // namespace brimlow
