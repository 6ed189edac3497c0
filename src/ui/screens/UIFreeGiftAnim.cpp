// SPDX-License-Identifier: MIT
#include "ui/screens/UIFreeGiftAnim.h"

#include "control/ControlTools.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "view/ResourcesTools.h"

namespace brimlow {

// Makes the gift box from its template and runs its entrance as one task. The start and end
// positions are set first, then PlayAnim activates the object and starts Run, which awaits each
// stage in turn; a missing animator or moving part leaves out its own stages, and the message that
// shows the gift button is still posted.
UIFreeGiftAnim* UIFreeGiftAnim::Create(engine::Object& parent) {
    engine::Object* box = ResourcesTools::LoadTemplate(TEMPLATE, &parent);
    if (box == nullptr) return nullptr;
    box->Transform().SetLocalPosition({0, 0});
    box->Transform().localScale = {1, 1};
    return box->GetComponent<UIFreeGiftAnim>();
}

void UIFreeGiftAnim::SetStartPosition(engine::Vec2 v) {
    startPos = v;
    if (rectTransform != nullptr) rectTransform->Transform().anchoredPosition = v;
}

float UIFreeGiftAnim::GetJumpY() {
    // Both ends of the range are included: a start at y = 100 gives 150 to 199.
    return startPos.y + 50 + static_cast<float>(std::uniform_int_distribution<int>(0, 49)(random));
}

void UIFreeGiftAnim::PlayAnim() {
    GetObject().SetActive(true);
    StartTask(Run());
}

engine::Task UIFreeGiftAnim::Run() {
    if (animator != nullptr) {
        co_await ControlTools::PlayAndWaitForAnim(*animator, "Open", {}, 0.1f);
        co_await ControlTools::PlayAndWaitForAnim(*animator, "Fly", {}, 0.2f);
    }
    if (rectTransform != nullptr) {
        GetEngine().GetTweens().Jump(*rectTransform, endPos, GetJumpY(), 1, JUMP_TIME);
        // Waits as long as the tween lasts, so Drop begins when the hop is over.
        co_await engine::Seconds(JUMP_TIME);
    }
    if (animator != nullptr) co_await ControlTools::PlayAndWaitForAnim(*animator, "Drop", {}, 0.5f);
    EventManager::PostMessageData(MsgType::UI_ShowOpenGiftButton, true);
    GetObject().SetActive(false);
}

}  // namespace brimlow
