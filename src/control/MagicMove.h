// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Animator;
}

namespace brimlow {

// The magic-wand effect shown over the card it takes. Made from "Prefabs/UIMagicWand" when that
// template exists, else as a bare object with an "Open" clip of the same length.
class MagicMove : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Prefabs/UIMagicWand";
    static constexpr const char* ANIM_OPEN = "Open";
    static constexpr float OPEN_LENGTH = 0.8f;
    static constexpr float WIDTH = 160;
    static constexpr float HEIGHT = 160;

    static MagicMove& Create(engine::Object& parent);

    void Awake() override;
    void LateUpdate() override;
    // Places the effect by the card, plays "Open" and calls back when it has ended.
    void PlayAnim(engine::Vec2 cardPos, std::function<void()> callback);

    engine::Animator& GetAnimator() const { return *animator; }

private:
    engine::Animator* animator = nullptr;
    bool hidePending = false;
};

}  // namespace brimlow
