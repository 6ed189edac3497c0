// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "game/TableViews.h"
#include "view/CardAnimEvent.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace brimlow {

class Card;

// The view of one card: shows its front or back, plays the shake and flip clips and moves with
// tweens. Its state tells the rules whether it is busy. Pictures are set by the presentation
// (the template "Prefabs/CardItem"); without a template a plain object tree stands in.
class CardItem : public engine::Component, public CardView {
public:
    static constexpr int FACED_DOWN = 0;
    static constexpr int FACED_UP = 1;
    static constexpr int INVISBLE = 2;
    static constexpr float ANIM_MOVE_TIME = 0.3f;
    static constexpr std::string_view ANIM_SHAKE = "UIPoker_shake";
    static constexpr std::string_view ANIM_FILP_DOWN = "UIPoker_flopclose";
    static constexpr std::string_view ANIM_FILP_UP = "UIPoker_flopopen";
    // Names of the clip events that end each clip: the relay's, so the two never disagree.
    static constexpr std::string_view EVENT_SHAKE_STOP = CardAnimEvent::SHAKE_STOP;
    static constexpr std::string_view EVENT_FLIP_UP_STOP = CardAnimEvent::FLIP_UP_STOP;
    static constexpr std::string_view EVENT_FLIP_DOWN_STOP = CardAnimEvent::FLIP_DOWN_STOP;
    static constexpr const char* CARD_SUIT_STRING[] = {"", "club", "heart", "spade", "diamond"};

    // An instance of "Prefabs/CardItem" (or the stand-in tree) under parent, bound to the card.
    static CardItem& Create(Card& card, int style, engine::Object& parent);
    // "poker_s01_heart_12" for the queen of hearts in style 1.
    static std::string CardFrontSpriteName(int style, int suit, int value);

    CardItem() = default;

    void Start() override;

    void SetCard(Card& card, int style);
    void SetCard(Card& card) { SetCard(card, style); }
    void SetStyle(int frontStyle);
    int GetStyle() const { return style; }
    const std::string& GetFrontSpriteName() const { return frontSpriteName; }
    // Hooks for the presentation, which owns the pictures.
    std::function<void(CardItem&, const std::string& spriteName)> onFrontChanged;
    std::function<bool(CardItem&, const std::string& backName)> onBackChanged;
    // Keeps the previous back when no picture of that name exists.
    void SetCardback(const std::string& res);
    const std::string& GetCardback() const { return cardBack; }
    void SetFlipUp() { SetIsUp(true); }
    void SetFlipDown() { SetIsUp(false); }

    int GetId() const;
    int GetSuit() const;
    int GetValue() const;
    int GetStackId() const;
    bool IsUp() const;

    // CardView
    Card& GetCard() const override { return *card; }
    CardState GetState() const override { return state; }
    void SetState(CardState s) override { state = s; }
    bool IsIdle() const override { return state == CardState::Idle || state == CardState::Shake; }
    // Also ends a flip clip that is playing, so the face set here stays.
    void SetIsUp(bool isUp) override;
    void SetFlipUpAnim() override;
    void SetFlipDownAnim() override;
    void Shake() override;
    void SetVisible(bool visible) override;
    engine::Vec2 GetPosition() const override;
    void SetPosition(engine::Vec2 position) override;
    void SetScale(float scale) override;
    void SetAsLastSibling() override;
    void SaveOriginalPos() override;
    void ReturnToOriginalPos(std::function<void()> callback) override;
    void MoveTo(engine::Vec2 position, float duration, std::function<void()> callback) override;
    engine::Rect ScreenRect() const override;

    // The face the view shows (front or back half active).
    bool ShowsFront() const;
    engine::Vec2 GetOriginalPos() const { return originalPos; }

    // A clip's end leaves only its own state: a move started meanwhile ends with its tween.
    void ShakeStopEvent() {
        if (state == CardState::Shake) state = CardState::Idle;
    }
    void FlipUpStopEvent() { SetIsUp(true); }
    void FlipDownStopEvent() { SetIsUp(false); }

private:
    void PlayClip(std::string_view clip, CardState during);
    void OnClipEvent(std::string_view name);
    engine::Animator* Anim() const;

    Card* card = nullptr;
    CardState state = CardState::Idle;
    int style = 1;
    std::string frontSpriteName;
    std::string cardBack;
    engine::Vec2 originalPos{0, 0};
    std::uint64_t moveTween = 0;
    // The completion of a move that a newer move replaced: it still runs when that one lands.
    std::function<void()> pendingMoveCallback;
};

}  // namespace brimlow
