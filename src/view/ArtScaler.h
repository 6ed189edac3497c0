// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "engine/Pixels.h"

namespace brimlow {

// Resamples a part of a picture to an exact pixel size with an area (box) filter, which keeps
// fine lines of the card art that point sampling would drop. Colours are averaged weighted by
// their alpha, so transparent edges do not darken.
class ArtScaler {
public:
    // The picture at width x height; none when it is empty or a size is not positive.
    static std::optional<engine::Pixels> Resample(const engine::Pixels& source, int width, int height);
};

}  // namespace brimlow
