// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "engine/Animator.h"
#include "view/CardAnimEvent.h"

namespace brimlow {

// The animation clips of the table, made in code. Each ends with its end event (the names of
// CardAnimEvent); tracks name the children of the view templates.
class CardClips {
public:
    // Card views: the picture halves live under "Pivot" ("Pivot/Front", "Pivot/Back").
    static constexpr std::string_view PIVOT = "Pivot";
    static constexpr std::string_view FRONT = "Pivot/Front";
    static constexpr std::string_view BACK = "Pivot/Back";
    static constexpr float SHAKE_LENGTH = 0.36f;
    static constexpr float FLIP_LENGTH = 0.3f;

    // The hint display: its frame child and the stock hint's pulse.
    static constexpr std::string_view HINT_ANIM = "UICard_Hints";
    static constexpr std::string_view HINT_FRAME = "hint";
    static constexpr float HINT_LENGTH = 1.2f;
    static constexpr std::string_view HINT_STOP_EVENT = CardAnimEvent::HINT_STOP;

    // The wand: "Open" swings the "Wand" child and lights the "Sparkles" child.
    static constexpr std::string_view WAND_ANIM = "Open";
    static constexpr std::string_view WAND = "Wand";
    static constexpr std::string_view SPARKLES = "Sparkles";
    static constexpr std::string_view WAND_END = "OnOpenEnd";
    static constexpr float WAND_LENGTH = 0.9f;
    // The wand picture points up and right, and rests so: laid over its card, handle low.
    static constexpr float WAND_REST_ROTATION = 0;

    // "UIPoker_shake": a short sideways shiver with a slight tilt.
    static engine::AnimationClip Shake();
    // "UIPoker_flopopen" / "UIPoker_flopclose": the card narrows to its edge, shows the new face
    // from half time on and widens again, lifted a little.
    static engine::AnimationClip FlipUp();
    static engine::AnimationClip FlipDown();
    // "UICard_Hints": two soft pulses of the frame at framePath ("" = the animator's own object).
    static engine::AnimationClip Hint(std::string_view framePath = HINT_FRAME,
                                      std::string_view endEvent = HINT_STOP_EVENT);
    static engine::AnimationClip WandOpen();
};

}  // namespace brimlow
