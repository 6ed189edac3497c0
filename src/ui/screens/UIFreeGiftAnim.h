// SPDX-License-Identifier: MIT
#pragma once

#include <random>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Task.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace brimlow {

// The free gift's box dropping onto the table (template "Prefabs/UIFreeGift"): it opens where it
// starts, flies, hops to its end position and lands; then the gift button is shown
// (UI_ShowOpenGiftButton with true) and the box goes away.
class UIFreeGiftAnim : public engine::Component {
public:
    static constexpr std::string_view TEMPLATE = "Prefabs/UIFreeGift";
    static constexpr float JUMP_TIME = 0.5f;

    engine::Animator* animator = nullptr;
    engine::Object* rectTransform = nullptr;
    engine::Vec2 endPos{};
    engine::Vec2 startPos{};
    std::mt19937 random{std::random_device{}()};

    // An instance of the template under parent; null without the template.
    static UIFreeGiftAnim* Create(engine::Object& parent);
    void SetStartPosition(engine::Vec2 v);
    void SetEndPosition(engine::Vec2 v) { endPos = v; }
    void PlayAnim();
    // The hop's height: 50 to 99 above the start.
    float GetJumpY();

private:
    engine::Task Run();
};

}  // namespace brimlow
