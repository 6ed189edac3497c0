// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

// Maps progress t in [0, 1] to eased progress (0 -> 0, 1 -> 1; Back and Elastic overshoot).
float Evaluate(Ease ease, float t);

}  // namespace engine
