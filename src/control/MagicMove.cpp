// SPDX-License-Identifier: MIT
#include "control/MagicMove.h"

#include <utility>

#include "control/ControlTools.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace brimlow {

// Shows the wand effect beside a card and reports when its animation ends. Create builds the
// object from the template or bare, and Awake supplies whatever animator or clip is lacking.
// PlayAnim then activates the object and starts a task, whose end runs the callback and sets
// hidePending for LateUpdate to act on.
MagicMove& MagicMove::Create(engine::Object& parent) {
    engine::Templates& templates = parent.Scene().GetEngine().GetTemplates();
    engine::Object* object = templates.Has(TEMPLATE) ? templates.Instantiate(TEMPLATE, &parent) : nullptr;
    if (object == nullptr) object = &parent.Scene().CreateObject("UIMagicWand", &parent);
    object->Transform().localScale = {1, 1};
    object->Transform().anchoredPosition = {0, 0};
    MagicMove* magic = object->GetComponent<MagicMove>();
    return magic != nullptr ? *magic : object->AddComponent<MagicMove>();
}

void MagicMove::Awake() {
    // Only a size of exactly 100 by 100 is replaced; any other size set by a template stays.
    if (Obj().Transform().sizeDelta == engine::Vec2{100, 100}) Obj().Transform().sizeDelta = {WIDTH, HEIGHT};
    animator = Obj().GetComponent<engine::Animator>();
    if (animator == nullptr) animator = &Obj().AddComponent<engine::Animator>();
    // A template's own clip wins. The fallback grows both axes alike from 0.6 to 1.1 at 0.3 s,
    // then settles at 1.
    if (!animator->HasClip(ANIM_OPEN)) {
        engine::AnimationClip clip;
        clip.name = ANIM_OPEN;
        clip.length = OPEN_LENGTH;
        clip.tracks.push_back(
            {"", engine::TrackProperty::ScaleX, {{0, 0.6f}, {0.3f, 1.1f}, {OPEN_LENGTH, 1}}});
        clip.tracks.push_back(
            {"", engine::TrackProperty::ScaleY, {{0, 0.6f}, {0.3f, 1.1f}, {OPEN_LENGTH, 1}}});
        animator->AddClip(std::move(clip));
    }
}

void MagicMove::LateUpdate() {
    if (!hidePending) return;
    hidePending = false;
    Obj().SetActive(false);
}

void MagicMove::PlayAnim(engine::Vec2 cardPos, std::function<void()> callback) {
    const engine::Vec2 size = Obj().Transform().Size();
    // With a size of 160 by 160 and a card at (200, 100), the effect lands at (53, 217).
    Obj().Transform().anchoredPosition = {cardPos.x - size.x + 13, cardPos.y + size.y * 0.5f + 37};
    // Cancels a hide still pending from an earlier play, which would otherwise switch this one off
    // in the next LateUpdate.
    hidePending = false;
    Obj().SetActive(true);
    animator->Stop();
    // The effect hides after the frame: deactivating here would stop the task that calls back.
    StartTask(ControlTools::PlayAndWaitForAnim(
        *animator, ANIM_OPEN,
        [this, callback = std::move(callback)] {
            if (callback) callback();
            hidePending = true;
        },
        0.1f));
}

}  // namespace brimlow
