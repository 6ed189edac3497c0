// SPDX-License-Identifier: MIT
// CardItem: creation (template or stand-in tree), faces and styles, clips, moves.
#include "view/CardItem.h"

#include <fmt/format.h>

#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/Card.h"
#include "game/GameLog.h"
#include "view/ShareData.h"

namespace brimlow {

namespace {

// Shows one card as an object tree and keeps its face, clips and moves in step with a single busy
// state. Create readies the object, animator and component, then binds the card. Shake and flip
// requests start from Idle and go through PlayClip; the clip's end event comes back through
// OnClipEvent, which ends the shake or sets the final face. A move sets its own state and returns
// to Idle when its tween completes.
constexpr std::string_view CARD_TEMPLATE = "Prefabs/CardItem";

// A card-sized object anchored at its parent's top-left corner, pivot top-left, with the
// "Pivot/Front" and "Pivot/Back" halves the clips animate.
engine::Object& MakeStandInTree(engine::Scene& scene, engine::Object& parent) {
    engine::Object& root = scene.CreateObject("CardItem", &parent);
    engine::Object& pivot = scene.CreateObject("Pivot", &root);
    for (const char* half : {"Front", "Back"}) {
        engine::Object& part = scene.CreateObject(half, &pivot);
        part.Transform().Stretch();
    }
    pivot.Transform().Stretch();
    return root;
}

// Stand-in clips with the lengths and end events the rules rely on; the presentation replaces
// them with its own. A flip shows the new face in its second half.
void AddDefaultClips(engine::Animator& animator) {
    using engine::TrackProperty;
    // A clip the template already brought is kept; only missing ones are added.
    if (!animator.HasClip(CardItem::ANIM_SHAKE))
        animator.AddClip(
            {std::string(CardItem::ANIM_SHAKE),
             0.3f,
             false,
             {{"Pivot", TrackProperty::PosX, {{0, 0}, {0.075f, -8}, {0.15f, 8}, {0.225f, -4}, {0.3f, 0}}}},
             {{0.3f, std::string(CardItem::EVENT_SHAKE_STOP)}}});
    auto flip = [](std::string_view name, std::string_view event, bool toFront) {
        // The value of Front's Active track at the start: 0 when turning to the front, 1 when
        // turning away. The keys at 0.149 and 0.15 put the change right where the width reaches 0.
        float fromFront = toFront ? 0.f : 1.f;
        return engine::AnimationClip{
            std::string(name),
            0.3f,
            false,
            {{"Pivot", TrackProperty::ScaleX, {{0, 1}, {0.15f, 0}, {0.3f, 1}}},
             {"Pivot/Front",
              TrackProperty::Active,
              {{0, fromFront}, {0.149f, fromFront}, {0.15f, 1 - fromFront}, {0.3f, 1 - fromFront}}},
             {"Pivot/Back",
              TrackProperty::Active,
              {{0, 1 - fromFront}, {0.149f, 1 - fromFront}, {0.15f, fromFront}, {0.3f, fromFront}}}},
            {{0.3f, std::string(event)}}};
    };
    if (!animator.HasClip(CardItem::ANIM_FILP_UP))
        animator.AddClip(flip(CardItem::ANIM_FILP_UP, CardItem::EVENT_FLIP_UP_STOP, true));
    if (!animator.HasClip(CardItem::ANIM_FILP_DOWN))
        animator.AddClip(flip(CardItem::ANIM_FILP_DOWN, CardItem::EVENT_FLIP_DOWN_STOP, false));
}

}  // namespace

CardItem& CardItem::Create(Card& card, int style, engine::Object& parent) {
    engine::Scene& scene = parent.Scene();
    engine::Templates& templates = scene.GetEngine().GetTemplates();
    engine::Object* object =
        templates.Has(CARD_TEMPLATE) ? templates.Instantiate(CARD_TEMPLATE, &parent) : nullptr;
    if (object == nullptr) object = &MakeStandInTree(scene, parent);
    engine::RectTransform& rect = object->Transform();
    // With anchor and pivot both top-left, anchoredPosition is the card's top-left corner measured
    // from the parent's.
    rect.SetAnchors({0, 1}, {0, 1});
    rect.pivot = {0, 1};
    rect.sizeDelta = {ShareData::CARD_WIDTH, ShareData::CARD_HEIGHT};
    rect.anchoredPosition = {0, 0};
    rect.localScale = {1, 1};
    object->raycastTarget = true;
    engine::Animator* animator = object->GetComponent<engine::Animator>();
    if (animator == nullptr) animator = &object->AddComponent<engine::Animator>();
    AddDefaultClips(*animator);
    CardItem* item = object->GetComponent<CardItem>();
    if (item == nullptr) item = &object->AddComponent<CardItem>();
    // Comes after the animator is in place, since SetCard hooks its event handler to it. On a
    // component just added, onFrontChanged is still empty, so the front's sprite name is only
    // recorded.
    item->SetCard(card, style);
    object->name = card.ToString();
    return *item;
}

std::string CardItem::CardFrontSpriteName(int style, int suit, int value) {
    // The range check guards the five-entry table. A suit outside 1..4 leaves the name part empty:
    // style 1, suit 0, value 12 gives "poker_s01__12".
    const char* suitName = suit >= 1 && suit <= 4 ? CARD_SUIT_STRING[suit] : "";
    return fmt::format("poker_s{:02d}_{}_{}", style, suitName, value);
}

void CardItem::Start() {
    // Assigns the same handler as SetCard, replacing any receiver put on the animator in between.
    if (engine::Animator* animator = Anim())
        animator->onEvent = [this](std::string_view name) { OnClipEvent(name); };
}

int CardItem::GetId() const {
    // Without a card the getters here answer -1 for id and stack, 0 for suit and value, and false
    // for IsUp. GetCard dereferences the pointer and must not be called then.
    return card != nullptr ? card->Id : -1;
}

int CardItem::GetSuit() const {
    return card != nullptr ? card->Suit : 0;
}

int CardItem::GetValue() const {
    return card != nullptr ? card->Value : 0;
}

int CardItem::GetStackId() const {
    return card != nullptr ? card->StackId() : -1;
}

bool CardItem::IsUp() const {
    return card != nullptr && card->IsUp;
}

engine::Animator* CardItem::Anim() const {
    return Obj().GetComponent<engine::Animator>();
}

// Keeps a pointer to the card, which must outlive this view or be replaced by another SetCard. The
// pointer is set first because SetStyle returns early without one.
void CardItem::SetCard(Card& c, int frontStyle) {
    card = &c;
    style = frontStyle;
    SetStyle(frontStyle);
    // Writes the card's own value back to it; the point is to set the halves and end a flip left
    // from the card shown before.
    SetIsUp(c.IsUp);
    // Bind now as well: a clip may be played before the first frame starts this component.
    if (engine::Animator* animator = Anim())
        animator->onEvent = [this](std::string_view name) { OnClipEvent(name); };
}

void CardItem::SetStyle(int frontStyle) {
    // Kept even without a card, so a later SetCard without a style uses it.
    style = frontStyle;
    if (card == nullptr) return;
    frontSpriteName = CardFrontSpriteName(style, card->Suit, card->Value);
    GameLog::DebugLazy([&] { return "cardFrontStr:" + frontSpriteName; });
    if (onFrontChanged) onFrontChanged(*this, frontSpriteName);
}

void CardItem::SetCardback(const std::string& res) {
    // The hook can refuse a name by returning false; with no hook set, any name is taken.
    if (onBackChanged && !onBackChanged(*this, res)) return;
    cardBack = res;
}

void CardItem::SetIsUp(bool isUp) {
    // A face set at once ends a running flip, whose end event would turn the card over again.
    if (engine::Animator* animator = Anim();
        animator != nullptr && animator->IsPlaying() &&
        (animator->CurrentState() == ANIM_FILP_UP || animator->CurrentState() == ANIM_FILP_DOWN))
        animator->Stop();
    // This is also how a finished flip gets back to Idle, since both flip end events land here.
    // Other states stay: a card that began to move during its flip is still Moving.
    if (state == CardState::Flip) state = CardState::Idle;
    // The card itself is changed here too, so after a flip request card->IsUp keeps its old value
    // until the clip ends.
    if (card != nullptr) card->IsUp = isUp;
    if (engine::Object* front = Obj().Find("Pivot/Front")) front->SetActive(isUp);
    if (engine::Object* back = Obj().Find("Pivot/Back")) back->SetActive(!isUp);
    // A flip stopped halfway can leave the pivot at width 0, which would hide the card whichever
    // half is active.
    if (engine::Object* pivot = Obj().Find("Pivot")) pivot->Transform().localScale = {1, 1};
}

bool CardItem::ShowsFront() const {
    engine::Object* front = Obj().Find("Pivot/Front");
    // Asks the object tree first, so during a flip the answer changes at half time, before the
    // card's own IsUp does. The card decides only when there is no Front half.
    return front != nullptr ? front->IsActiveSelf() : card != nullptr && card->IsUp;
}

void CardItem::PlayClip(std::string_view clip, CardState during) {
    engine::Animator* animator = Anim();
    // State is left alone on this path. A missing flip clip still turns the card, through the same
    // end event as a played one.
    if (animator == nullptr || !animator->HasClip(clip)) {
        // Nothing to play: the clip's end comes at once.
        OnClipEvent(clip == ANIM_SHAKE     ? EVENT_SHAKE_STOP
                    : clip == ANIM_FILP_UP ? EVENT_FLIP_UP_STOP
                                           : EVENT_FLIP_DOWN_STOP);
        return;
    }
    state = during;
    // Rewinding another clip would pose the card at that clip's start (a flip shows the old face).
    if (animator->IsPlaying() && animator->CurrentState() == clip)
        animator->Rewind();
    else
        animator->Play(clip);
}

void CardItem::SetFlipUpAnim() {
    // In any state but Idle the request is dropped, not queued, and the card keeps its face.
    if (state == CardState::Idle) PlayClip(ANIM_FILP_UP, CardState::Flip);
}

void CardItem::SetFlipDownAnim() {
    if (state == CardState::Idle) PlayClip(ANIM_FILP_DOWN, CardState::Flip);
}

void CardItem::Shake() {
    if (state == CardState::Idle) PlayClip(ANIM_SHAKE, CardState::Shake);
}

// Takes both the animator's events and the ends PlayClip reports itself; other names are ignored.
void CardItem::OnClipEvent(std::string_view name) {
    if (name == EVENT_SHAKE_STOP)
        ShakeStopEvent();
    else if (name == EVENT_FLIP_UP_STOP)
        FlipUpStopEvent();
    else if (name == EVENT_FLIP_DOWN_STOP)
        FlipDownStopEvent();
}

void CardItem::SetVisible(bool visible) {
    Obj().SetActive(visible);
}

engine::Vec2 CardItem::GetPosition() const {
    return Obj().Transform().anchoredPosition;
}

void CardItem::SetPosition(engine::Vec2 position) {
    Obj().Transform().anchoredPosition = position;
}

void CardItem::SetScale(float scale) {
    Obj().Transform().localScale = {scale, scale};
}

void CardItem::SetAsLastSibling() {
    Obj().SetAsLastSibling();
}

void CardItem::SaveOriginalPos() {
    originalPos = GetPosition();
}

void CardItem::ReturnToOriginalPos(std::function<void()> callback) {
    MoveTo(originalPos, ANIM_MOVE_TIME, std::move(callback));
}

void CardItem::MoveTo(engine::Vec2 position, float duration, std::function<void()> callback) {
    // Overrides a running shake or flip state without stopping the clip. The clip's end then
    // leaves Moving in place, though a flip still sets its face.
    state = CardState::Moving;
    SetAsLastSibling();
    engine::Tweens& tweens = GetEngine().GetTweens();
    // A move that replaces a running one keeps that one's completion for its own landing.
    std::function<void()> previous;
    // A moveTween of 0 means no move; the completion handler below resets it.
    if (engine::Tween* running = moveTween != 0 ? tweens.Find(moveTween) : nullptr;
        running != nullptr && running->IsPlaying()) {
        previous = std::move(pendingMoveCallback);
        // The old handler is taken off before the kill, so it cannot set Idle or use up the
        // callback that now belongs to the new move.
        running->OnComplete({});
        running->Kill();
    }
    // Wraps the older completion inside the newer one. If moves with callbacks a, b and c replace
    // each other in turn, the landing of the third runs a, then b, then c.
    pendingMoveCallback = [previous = std::move(previous), callback = std::move(callback)] {
        if (previous) previous();
        if (callback) callback();
    };
    engine::Tween& tween = tweens.MoveAnchored(Obj(), position, duration);
    moveTween = tween.Id();
    tween.OnComplete([this] {
        moveTween = 0;
        state = CardState::Idle;
        // The id, state and callback are all cleared before the call, so a callback may start
        // another MoveTo without its new values being wiped afterwards.
        auto done = std::move(pendingMoveCallback);
        pendingMoveCallback = nullptr;
        if (done) done();
    });
}

engine::Rect CardItem::ScreenRect() const {
    return engine::Canvas::ScreenRect(Obj());
}

}  // namespace brimlow
