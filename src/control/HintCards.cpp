// SPDX-License-Identifier: MIT
#include "control/HintCards.h"

#include <string>
#include <utility>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/Card.h"
#include "game/TableViews.h"
#include "view/ShareData.h"

namespace brimlow {

namespace {

// Reuses the child when the template already has one of that name and otherwise adds an empty one,
// so Awake gets both parts from a full template and from a bare object alike.
engine::Object& Part(engine::Object& root, const char* name) {
    engine::Object* found = root.Find(name);
    if (found == nullptr) found = &root.Scene().CreateObject(name, &root);
    return *found;
}

// Falls back to 1 while Card::scale is zero or negative, because a zero scale would shrink the
// hint to nothing.
float CardScale() {
    return Card::scale > 0 ? Card::scale : 1.0f;
}

}  // namespace

HintCards& HintCards::Create(engine::Object& parent, engine::Vec2 position) {
    engine::Engine& engine = parent.Scene().GetEngine();
    engine::Templates& templates = engine.GetTemplates();
    // Instantiate may also yield null, so the bare object is decided on the result and not on Has
    // alone.
    engine::Object* object = templates.Has(TEMPLATE) ? templates.Instantiate(TEMPLATE, &parent) : nullptr;
    if (object == nullptr) object = &parent.Scene().CreateObject("CardHint", &parent);
    object->Transform().localScale = {1, 1};
    object->Transform().anchoredPosition = position;
    // A template can carry its own HintCards component. Adding one regardless would put two on the
    // same object.
    HintCards* hint = object->GetComponent<HintCards>();
    return hint != nullptr ? *hint : object->AddComponent<HintCards>();
}

void HintCards::Awake() {
    engine::Object& root = Obj();
    root.Transform().sizeDelta = {static_cast<float>(ShareData::CARD_WIDTH),
                                  static_cast<float>(ShareData::CARD_HEIGHT)};
    cardsTrans = &Part(root, "cards");
    hintTrans = &Part(root, "hint");
    hintTrans->Transform().sizeDelta = root.Transform().sizeDelta;
    cardsTrans->SetActive(false);
    hintTrans->SetActive(false);
    hintAnim = hintTrans->GetComponent<engine::Animator>();
    if (hintAnim == nullptr) hintAnim = &hintTrans->AddComponent<engine::Animator>();
    // A clip that came with the template wins. The fallback lasts one second: alpha rises from 0
    // to 1 by 0.3, holds until 0.7 and is back at 0 at 1.0, where the event fires that MainStack
    // uses to end the hint.
    if (!hintAnim->HasClip(ANIM_HINT)) {
        engine::AnimationClip clip;
        clip.name = ANIM_HINT;
        clip.length = STOCK_ANIM_LENGTH;
        clip.tracks.push_back({"", engine::TrackProperty::Alpha, {{0, 0}, {0.3f, 1}, {0.7f, 1}, {1.0f, 0}}});
        clip.events.push_back({STOCK_ANIM_LENGTH, HINT_EVENT});
        hintAnim->AddClip(std::move(clip));
    }
}

void HintCards::MoveCards(const std::vector<CardView*>& views, StackView& destination,
                          std::function<void()> callback) {
    // The code below needs at least one view: it calls front() and computes size() - 1, which
    // would wrap around for an empty vector.
    if (views.empty()) return;
    hintAnimCallback = std::move(callback);
    const float spacing = destination.GetSpacing();
    for (size_t i = 0; i < views.size(); ++i) {
        engine::Object& copy =
            Obj().Scene().CreateObject("card " + std::to_string(views[i]->GetCard().Id), cardsTrans);
        copy.Transform().sizeDelta = Obj().Transform().sizeDelta;
        // Stacks the copies downwards like the column they come from: with a spacing of 30 the
        // third card (i = 2) lies at y = -60.
        copy.Transform().anchoredPosition = {0, -static_cast<float>(i) * spacing};
    }
    engine::Vec2& frame = hintTrans->Transform().sizeDelta;
    // Stretches the one-card frame from Awake around the whole run: three cards with a spacing of
    // 30 add 60. The height is added to, not set, so this counts on a frame that is still one card
    // high.
    frame.y = frame.y + spacing * static_cast<float>(views.size() - 1);
    Obj().Transform().localScale = {CardScale(), CardScale()};
    Obj().Transform().anchoredPosition = views.front()->GetPosition();
    hintAnim->Stop();
    cardsTrans->SetActive(true);
    hintTrans->SetActive(true);
    engine::Tweens& tweens = GetEngine().GetTweens();
    // Moves the root, so the copies and the frame travel together. The hint ends about 1.3 seconds
    // after the start: MOVE_TIME plus END_WAIT.
    tweens.MoveAnchored(Obj(), destination.GetHintCardPosition(), MOVE_TIME).OnComplete([this] {
        StartTask(EndAfterWait());
    });
}

void HintCards::MainStack(StackView& destination, std::function<void()> callback) {
    stockHint = true;
    hintAnimCallback = std::move(callback);
    hintAnim->onEvent = [this](std::string_view name) {
        if (name == HINT_EVENT) StartTask(EndAfterWait());
    };
    hintTrans->Transform().sizeDelta.y = static_cast<float>(ShareData::CARD_HEIGHT);
    Obj().Transform().localScale = {CardScale(), CardScale()};
    Obj().Transform().anchoredPosition = destination.GetPosition();
    hintTrans->SetActive(true);
    hintAnim->Rewind();
    hintAnim->Play(ANIM_HINT);
}

void HintCards::Hide() {
    cardsTrans->SetActive(false);
    if (hintAnim->CurrentState() == ANIM_HINT) hintAnim->Stop();
    hintTrans->SetActive(false);
    // A stopped pulse never raises its event: the hint ends here, unfinished, or whoever waits
    // for its end (the controller's hint flag) would wait for the rest of the run.
    if (stockHint && !ended) {
        ended = true;
        // Moved out before Destroy and called last, since the callback may start another hint.
        // With ended already set, an EndAfterWait still pending finds nothing left to do in End.
        auto callback = std::move(hintAnimCallback);
        Obj().Scene().Destroy(Obj());
        if (callback) callback();
    }
}

engine::Task HintCards::EndAfterWait() {
    co_await engine::Seconds(END_WAIT);
    End();
}

void HintCards::End() {
    // A stock hint hidden during the final wait has ended already. Without this check its callback
    // would run twice and the object would be destroyed twice.
    if (ended) return;
    ended = true;
    cardsTrans->SetActive(false);
    hintTrans->SetActive(false);
    // Destroyed (and so inactive) at the end of the frame, not at once: this runs inside the
    // object's own task. The callback may already start a new hint.
    auto callback = std::move(hintAnimCallback);
    Obj().Scene().Destroy(Obj());
    if (callback) callback();
}

}  // namespace brimlow
