// SPDX-License-Identifier: MIT
#include "ui/screens/UIStarGet.h"

#include <string>

#include "data/SoundManager.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Object.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "game/SoundRes.h"

namespace {

using brimlow::EventManager;
using brimlow::MsgType;
using engine::Keyframe;
using engine::Track;
using engine::TrackProperty;

// The bottom bar's counters sit at its left end.
constexpr engine::Vec2 DEFAULT_TARGET{-250, -520};

void PlaySound(std::string_view name) {
    if (brimlow::SoundManager* sounds = brimlow::SoundManager::Instance()) sounds->PlaySound(name);
}

// The star pops up in the middle and holds there while the bar unfolds.
engine::AnimationClip PopClip() {
    const float pop = UIStarGet::POP_TIME;
    const float hold = pop + UIStarGet::HOLD_TIME;
    engine::AnimationClip clip;
    clip.name = std::string(UIStarGet::TRIGGER_STAR_IN);
    clip.length = hold;
    const std::vector<Keyframe> scale{{0, 0}, {pop * 0.6f, 1.5f}, {pop, 1.2f}, {hold, 1.25f}};
    clip.tracks.push_back(Track{"", TrackProperty::PosX, {{0, 0}}});
    clip.tracks.push_back(Track{"", TrackProperty::PosY, {{0, 0}}});
    clip.tracks.push_back(Track{"", TrackProperty::ScaleX, scale});
    clip.tracks.push_back(Track{"", TrackProperty::ScaleY, scale});
    clip.tracks.push_back(Track{"", TrackProperty::Rotation, {{0, -30}, {pop, 8}, {hold, 0}}});
    clip.tracks.push_back(Track{"", TrackProperty::Alpha, {{0, 0}, {0.1f, 1}}});
    clip.events = {{hold, std::string(UIStarGet::EVENT_STAR_POPPED)}};
    return clip;
}

// Then a curved flight to `to` with the star shrinking, a last pulse on the counter and a fade.
engine::AnimationClip FlyClip(engine::Vec2 to) {
    const float land = UIStarGet::FLY_TIME;
    const float end = land + UIStarGet::FADE_TIME;
    engine::AnimationClip clip;
    clip.name = std::string(UIStarGet::STATE_STAR_FLY);
    clip.length = end;
    // The flight bends: sideways first, then down onto the counter.
    clip.tracks.push_back(
        Track{"", TrackProperty::PosX, {{0, 0}, {0.2f, to.x * 0.55f}, {0.35f, to.x * 0.88f}, {land, to.x}}});
    clip.tracks.push_back(
        Track{"", TrackProperty::PosY, {{0, 0}, {0.2f, to.y * 0.25f}, {0.35f, to.y * 0.62f}, {land, to.y}}});
    const std::vector<Keyframe> scale{{0, 1.25f}, {land, 0.45f}, {land + 0.08f, 0.65f}, {end, 0.5f}};
    clip.tracks.push_back(Track{"", TrackProperty::ScaleX, scale});
    clip.tracks.push_back(Track{"", TrackProperty::ScaleY, scale});
    clip.tracks.push_back(Track{"", TrackProperty::Rotation, {{0, 0}, {land, -20}}});
    clip.tracks.push_back(Track{"", TrackProperty::Alpha, {{0, 1}, {land + 0.05f, 1}, {end, 0}}});
    clip.events = {{land, std::string(UIStarGet::EVENT_STAR_ARRIVED)},
                   {end, std::string(UIStarGet::EVENT_STAR_DONE)}};
    return clip;
}

}  // namespace

void UIStarGet::Bind() {
    if (starAnim != nullptr)
        starAnim->onEvent = [this](std::string_view name) {
            if (name == EVENT_STAR_POPPED) Fly();
            if (name == EVENT_STAR_ARRIVED) OnPlayStarCollectSound();
            if (name == EVENT_STAR_DONE) OnStarAnimComplete();
        };
}

engine::Vec2 UIStarGet::Target() const {
    if (starTarget == nullptr || !starTarget->IsActiveInHierarchy()) return DEFAULT_TARGET;
    const engine::Rect r = engine::Canvas::ScreenRect(*starTarget);
    return engine::Canvas::ScreenToCanvas({r.x + r.w / 2, r.y + r.h / 2}, GetObject());
}

void UIStarGet::BeforeShow() {
    // The bar unfolds so that the counter the star flies to is in view.
    EventManager::PostMessageData(MsgType::UI_ShowBottomState, true);
    if (starAnim != nullptr) starAnim->GetObject().alpha = 0;
}

void UIStarGet::AfterShow() {
    if (starAnim == nullptr) return;
    Bind();
    starAnim->AddClip(PopClip());
    starAnim->Play(TRIGGER_STAR_IN);
    starAnim->Rewind();
    PlaySound(brimlow::SoundRes::star_fly);
}

void UIStarGet::Fly() {
    // Aimed now: the bar has unfolded while the star popped up.
    starAnim->AddClip(FlyClip(Target()));
    starAnim->Play(STATE_STAR_FLY);
    starAnim->Rewind();
}

void UIStarGet::OnPlayStarCollectSound() {
    PlaySound(brimlow::SoundRes::star_collect);
}

void UIStarGet::OnStarAnimComplete() {
    EventManager::PostMessage(MsgType::UI_PlayerStarChanged);
    const brimlow::GameStart next = gameStart;
    afterCloseCallback = [next] { EventManager::PostMessageData(MsgType::Game_NewGame, next); };
    Close(true);
}
