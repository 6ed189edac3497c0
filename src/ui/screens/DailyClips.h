// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "engine/Animator.h"

namespace brimlow {

// The daily calendar's animator states: a day's selection frame popping in, the crown flying
// onto the day just won, and a medal arriving. Each plays once: nothing moves at rest.
struct DailyClips {
    static constexpr float SELECTED_LENGTH = 0.28f;
    static constexpr float CROWN_LENGTH = 0.9f;
    static constexpr float MEDAL_LENGTH = 0.7f;
    // How far above the day the crown starts, in canvas units.
    static constexpr float CROWN_RISE = 300;

    // Scales the child at framePath.
    static engine::AnimationClip Selected(std::string_view framePath);
    // The crown at crownPath falls onto the animator's object, grows past its size and settles;
    // the glow at glowPath flashes as it lands.
    static engine::AnimationClip Crown(std::string_view crownPath, std::string_view glowPath);
    // The medal at iconPath springs up with a wobble.
    static engine::AnimationClip Medal(std::string_view iconPath);
};

}  // namespace brimlow
