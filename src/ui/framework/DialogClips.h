// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "engine/Animator.h"

namespace Velquor {

class UIDialog;

// The dialogs' "Open" and "Close" animator states: the whole dialog fades in while its panel
// grows from a little smaller to its size, and the reverse. Open ends at the dialog's rest
// pose, Close with it faded out, which is where the dialog's state machine takes over.
struct DialogClips {
    static constexpr float OPEN_LENGTH = 0.22f;
    static constexpr float CLOSE_LENGTH = 0.16f;
    static constexpr float START_SCALE = 0.9f;
    static constexpr float END_SCALE = 0.94f;

    // panelPath names the child that scales ("Panel"); empty scales the dialog's own object.
    static engine::AnimationClip Open(std::string_view panelPath);
    static engine::AnimationClip Close(std::string_view panelPath);
    // Adds an animator with both states to the dialog's object and makes it the dialog's anim.
    static engine::Animator& Attach(UIDialog& dialog, std::string_view panelPath = {});
};

}  // namespace Velquor
