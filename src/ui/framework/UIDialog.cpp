// SPDX-License-Identifier: MIT
#include "ui/framework/UIDialog.h"

#include <limits>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "ui/framework/UIActionManager.h"
#include "ui/framework/Utils.h"

namespace Velquor {

using DebugType = EventDefine::DebugType;

void UIDialog::Show(bool playAnim) {
    keyFocus.Reset();
    if (anim != nullptr) anim->SetEnabled(false);
    isPlayAnim = playAnim;
    ChangeReadyState(ReadyState::READY, true);
}

void UIDialog::Close(bool playAnim) {
    if (anim != nullptr) anim->SetEnabled(false);
    isPlayAnim = playAnim;
    ChangeReadyState(ReadyState::WILL_CLOSE, true);
}

bool UIDialog::GetDialogActiveSelf() const {
    return GetObject().IsActiveSelf();
}

void UIDialog::PlayAnim(std::string_view st) {
    if (anim != nullptr) anim->Play(st);
}

void UIDialog::ChangeReadyState(ReadyState st, bool isUpdate) {
    if (st == state) return;
    state = st;
    if (isUpdate) UpdateState();
}

void UIDialog::UpdateState() {
    // After every callback and hook the state is read again: when one of them showed or closed
    // this dialog, that sequence has already run and this one stops.
    switch (state) {
        case ReadyState::IDLE:
            return;
        case ReadyState::READY:
            GetObject().SetActive(true);
            if (beforeShowCallback) beforeShowCallback();
            if (state != ReadyState::READY) return;
            BeforeShow();
            if (state != ReadyState::READY) return;
            ChangeReadyState(ReadyState::OPEN_ANIM_START, true);
            return;
        case ReadyState::OPEN_ANIM_START:
            ChangeReadyState(ReadyState::OPEN_ANIM_PLAYING, false);
            PlayOpenAnimation();
            return;
        case ReadyState::OPEN_ANIM_PLAYING:
            if (AnimationOver(OPEN_ANIM_NAME)) ChangeReadyState(ReadyState::OPEN_ANIM_COMPLETE, true);
            return;
        case ReadyState::OPEN_ANIM_COMPLETE:
            ChangeReadyState(ReadyState::IDLE, false);
            AfterShow();
            if (state != ReadyState::IDLE) return;
            if (afterShowCallback) afterShowCallback();
            return;
        case ReadyState::WILL_CLOSE:
            if (beforeCloseCallback) beforeCloseCallback();
            if (state != ReadyState::WILL_CLOSE) return;
            BeforeClose();
            if (state != ReadyState::WILL_CLOSE) return;
            ChangeReadyState(ReadyState::CLOSE_ANIM_START, true);
            return;
        case ReadyState::CLOSE_ANIM_START:
            ChangeReadyState(ReadyState::CLOSE_ANIM_PLAYING, false);
            PlayCloseAnimation();
            return;
        case ReadyState::CLOSE_ANIM_PLAYING:
            if (AnimationOver(CLOSE_ANIM_NAME)) ChangeReadyState(ReadyState::CLOSE_ANIM_COMPLETE, true);
            return;
        case ReadyState::CLOSE_ANIM_COMPLETE:
            ChangeReadyState(ReadyState::HIDDEN, true);
            if (state != ReadyState::IDLE) return;
            AfterClose();
            if (state != ReadyState::IDLE) return;
            if (afterCloseCallback) afterCloseCallback();
            return;
        case ReadyState::HIDDEN:
            GetObject().SetActive(false);
            ChangeReadyState(ReadyState::IDLE, false);
            return;
    }
}

void UIDialog::PlayOpenAnimation() {
    if (StartAnimation(OPEN_ANIM_NAME)) return;
    SettleOpenPose();
    ChangeReadyState(ReadyState::OPEN_ANIM_COMPLETE, true);
}

void UIDialog::PlayCloseAnimation() {
    if (StartAnimation(CLOSE_ANIM_NAME)) return;
    ChangeReadyState(ReadyState::CLOSE_ANIM_COMPLETE, true);
}

bool UIDialog::StartAnimation(std::string_view name) {
    // An animator under an inactive object never advances, and an inactive dialog is not
    // polled: waiting for it would never end (closing a hidden dialog, say).
    if (anim == nullptr || !isPlayAnim || !anim->GetObject().IsActiveInHierarchy()) return false;
    anim->SetEnabled(true);
    const bool continuing = anim->IsPlaying() && anim->CurrentState() == name;
    // The first pose at once: a show started after this frame's animators (from a LateUpdate)
    // must not draw one frame of the dialog as it was.
    if (anim->Play(name) && !continuing) anim->Rewind();
    return true;
}

bool UIDialog::AnimationOver(std::string_view name) const {
    return anim == nullptr || anim->CurrentState() != name || anim->NormalizedTime() >= 1;
}

void UIDialog::SettleOpenPose() {
    // A close animation leaves the dialog faded out; shown without its animation it must look
    // as the open one ends.
    if (anim == nullptr || !anim->HasClip(OPEN_ANIM_NAME) || !anim->GetObject().IsActiveInHierarchy()) return;
    const bool wasEnabled = anim->IsEnabled();
    anim->SetEnabled(true);
    if (!(anim->IsPlaying() && anim->CurrentState() == OPEN_ANIM_NAME)) anim->Play(OPEN_ANIM_NAME);
    anim->Advance(std::numeric_limits<float>::max());
    anim->SetEnabled(wasEnabled);
}

void UIDialog::LateUpdate() {
    if (state != ReadyState::IDLE) UpdateState();
    if (GetObject().IsActiveInHierarchy()) keyFocus.Update(*this);
}

UIDialog* UIDialog::TopmostOpen(const engine::Scene& scene) {
    UIDialog* top = nullptr;
    // In tree order, which is drawing order: the last one found lies above the others.
    for (UIDialog* dialog : scene.FindObjectsOfType<UIDialog>())
        if (dialog->state < ReadyState::WILL_CLOSE) top = dialog;
    return top;
}

void UIDialog::OnDestroy() {
    // Queued steps that name this dialog (or its animator) pass instead of reading a freed one.
    if (UIActionManager* manager = UIActionManager::Existing()) {
        manager->Forget(*this);
        if (anim != nullptr) manager->Forget(*anim);
    }
}

engine::Object* UIDialog::Instantiate(engine::Object* parent, std::string_view name,
                                      std::string_view typeName) {
    engine::Engine* engine = parent != nullptr ? &parent->GetEngine() : engine::Engine::Current();
    if (engine == nullptr) return nullptr;
    const std::string path = std::string(TEMPLATE_PREFIX) + std::string(name.empty() ? typeName : name);
    engine::Object* instance = engine->GetTemplates().Instantiate(path, parent);
    if (instance == nullptr) {
        Utils::DebugLog(DebugType::DATA_ERROR, "no dialog template " + path);
        return nullptr;
    }
    if (instance->Parent() != parent) instance->SetParent(parent);
    engine::RectTransform& t = instance->Transform();
    t.SetLocalPosition({0, 0});
    t.localScale = {1, 1};
    t.sizeDelta = {0, 0};
    instance->SetActive(false);
    return instance;
}

void UIDialog::Discard(engine::Object& instance, std::string_view path) {
    Utils::DebugLog(DebugType::DATA_ERROR, "template " + std::string(TEMPLATE_PREFIX) + std::string(path) +
                                               " holds no dialog of the asked type");
    instance.Scene().Destroy(instance);
}

std::string UIDialog::ClassName(std::string_view qualified) {
    const std::size_t colon = qualified.rfind("::");
    return std::string(colon == std::string_view::npos ? qualified : qualified.substr(colon + 2));
}

}  // namespace Velquor
