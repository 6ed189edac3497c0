// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string_view>

#include "engine/Component.h"

namespace engine {
class Animator;
}

namespace brimlow {

// Passes the end events of the card and hint clips on to whoever listens (the card view, the
// hint display). The clips name their end events with the constants below.
class CardAnimEvent : public engine::Component {
public:
    static constexpr std::string_view SHAKE_STOP = "OnShakeStop";
    static constexpr std::string_view FLIP_UP_STOP = "OnFlipUpStop";
    static constexpr std::string_view FLIP_DOWN_STOP = "OnFlipDownStop";
    static constexpr std::string_view HINT_STOP = "OnHintStop";

    std::function<void()> shake;
    std::function<void()> flipUp;
    std::function<void()> flipDown;
    std::function<void()> hint;

    void OnShakeStop() { Call(shake); }
    void OnFlipUpStop() { Call(flipUp); }
    void OnFlipDownStop() { Call(flipDown); }
    void OnHintStop() { Call(hint); }

    // Calls the operation the event names; false for a name it does not know.
    bool Dispatch(std::string_view eventName);
    // Routes the animator's events here (replacing its previous receiver).
    void Bind(engine::Animator& animator);

private:
    static void Call(const std::function<void()>& fn) {
        if (fn) fn();
    }
};

}  // namespace brimlow
