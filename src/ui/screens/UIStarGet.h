// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "control/GameStart.h"
#include "engine/Math.h"
#include "ui/framework/UIDialog.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

// The star earned with the result screen's video flying to the player's star counter
// (template "EFStarCollect"): it pops up in the middle, flies down to the counter and, once
// there, the counter shows it and the game to play next is dealt. Not a game dialog: it plays
// no slide sounds, and the back key cannot close it.
class UIStarGet : public Velquor::UIDialog {
public:
    static constexpr std::string_view TEMPLATE = "EFStarCollect";
    static constexpr std::string_view TRIGGER_STAR_IN = "OnTriggerEFStarCollect_in";
    // The second clip: the flight to the counter.
    static constexpr std::string_view STATE_STAR_FLY = "StarFly";
    // The clips' events: the star has popped up, it arrives, the flight ends.
    static constexpr std::string_view EVENT_STAR_POPPED = "StarPopped";
    static constexpr std::string_view EVENT_STAR_ARRIVED = "OnPlayStarCollectSound";
    static constexpr std::string_view EVENT_STAR_DONE = "OnStarAnimComplete";
    static constexpr float POP_TIME = 0.45f;
    static constexpr float HOLD_TIME = 0.25f;
    static constexpr float FLY_TIME = 0.5f;
    static constexpr float FADE_TIME = 0.2f;

    engine::Animator* starAnim = nullptr;
    brimlow::GameStart gameStart;
    // Where the star lands (the bottom bar's star counter); none: the bar's usual place.
    engine::Object* starTarget = nullptr;

    void SetData(const brimlow::GameStart& data) { gameStart = data; }
    void OnPlayStarCollectSound();
    void OnStarAnimComplete();

    // Hears the star clip's events; the template does it as it makes the effect.
    void Bind();
    void Start() override { Bind(); }

protected:
    void BeforeShow() override;
    void AfterShow() override;

private:
    void Fly();
    // The landing point in the effect's own space.
    engine::Vec2 Target() const;
};
