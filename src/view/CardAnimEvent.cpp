// SPDX-License-Identifier: MIT
#include "view/CardAnimEvent.h"

#include "engine/Animator.h"

namespace brimlow {

// Matches an end event's name against the four known ones and runs the callback set for it. The
// answer is true even when that callback is empty.
bool CardAnimEvent::Dispatch(std::string_view eventName) {
    if (eventName == SHAKE_STOP)
        OnShakeStop();
    else if (eventName == FLIP_UP_STOP)
        OnFlipUpStop();
    else if (eventName == FLIP_DOWN_STOP)
        OnFlipDownStop();
    else if (eventName == HINT_STOP)
        OnHintStop();
    else
        return false;
    return true;
}

void CardAnimEvent::Bind(engine::Animator& animator) {
    // Stores this in the animator's handler, so the component must stay alive while the animator
    // can send events; an unknown name is dropped.
    animator.onEvent = [this](std::string_view name) { Dispatch(name); };
}

}  // namespace brimlow
