// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Task.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace brimlow {

class CardView;
class StackView;

// The shown hint: copies of the hinted cards glide to their destination, or a frame pulses on
// the stock. Made from "Prefabs/CardHint" when that template exists, else as a bare tree with
// the same parts; its pictures belong to the presentation.
class HintCards : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Prefabs/CardHint";
    static constexpr const char* ANIM_HINT = "UICard_Hints";
    static constexpr const char* HINT_EVENT = "hint";
    static constexpr float MOVE_TIME = 1.0f;
    static constexpr float END_WAIT = 0.3f;
    static constexpr float STOCK_ANIM_LENGTH = 1.0f;

    static HintCards& Create(engine::Object& parent, engine::Vec2 position);

    void Awake() override;
    // The hinted card first, then the cards lying on it.
    void MoveCards(const std::vector<CardView*>& views, StackView& destination,
                   std::function<void()> callback);
    void MainStack(StackView& destination, std::function<void()> callback);
    // Hides the parts; a card hint still ends on time, a stock hint ends at once (its pulse
    // would never finish), calling its callback.
    void Hide();

    engine::Object& CardsTrans() const { return *cardsTrans; }
    engine::Object& HintTrans() const { return *hintTrans; }
    bool IsEnded() const { return ended; }

private:
    engine::Task EndAfterWait();
    void End();

    engine::Object* cardsTrans = nullptr;
    engine::Object* hintTrans = nullptr;
    engine::Animator* hintAnim = nullptr;
    std::function<void()> hintAnimCallback;
    bool stockHint = false;
    bool ended = false;
};

}  // namespace brimlow
