// SPDX-License-Identifier: MIT
#include "ui/screens/UIAutoComplete.h"

#include <any>

#include "engine/Button.h"
#include "engine/Object.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "sdk/core/QXLog.h"

namespace brimlow {

// Starts with the button hidden, then lets game messages show or hide it. A press posts the start
// of the auto-complete and hides the button again. The listener captures this object, so it has to
// be removed before the object goes.
void UIAutoComplete::Start() {
    ShowButton(false);
    if (autoButton != nullptr) autoButton->AddListener([this] { StartAuto(); });
    listener = EventManager::AddListener(MsgType::Game_CanAutoComplete,
                                         [this](const engine::Message& m) { CanAutoComplete(m); });
}

void UIAutoComplete::OnDestroy() {
    if (listener != 0) EventManager::RemoveListener(MsgType::Game_CanAutoComplete, listener);
    // Zero means no listener, so a second call removes nothing.
    listener = 0;
}

void UIAutoComplete::CanAutoComplete(const engine::Message& message) {
    // The pointer form of any_cast yields null for a payload that is not a bool, which then counts
    // as not possible instead of throwing.
    const bool* can = std::any_cast<bool>(&message.data);
    const bool shown = can != nullptr && *can;
    QX::QXLog::Debug(std::string("auto : ") + (shown ? "True" : "False"));
    ShowButton(shown);
}

void UIAutoComplete::StartAuto() {
    QX::QXLog::Debug("StartAutoComplete!");
    EventManager::PostMessage(MsgType::Game_StartComplete);
    ShowButton(false);
}

void UIAutoComplete::ShowButton(bool shown) {
    if (autoButton != nullptr) autoButton->GetObject().SetActive(shown);
}

}  // namespace brimlow
