// SPDX-License-Identifier: MIT
#include "ui/screens/UIController.h"

#include <algorithm>

#include "control/KlondikeManager.h"
#include "data/SoundManager.h"
#include "engine/Object.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "game/SoundRes.h"
#include "sdk/core/QXLog.h"
#include "ui/framework/UIDialog.h"

namespace brimlow {

using Velquor::UIDialog;

// Tracks the table scene's dialogs and registers the handlers that turn UI messages into dialogs.
// Show passes a dialog through the auto play check, displays it and puts it at the end of
// dialogList; the back key walks that list from its end, skipping hidden dialogs. Closing does not
// remove an entry, so whether a dialog is open is asked of the dialog itself. The static instance
// is set as early as Awake and cleared on destruction.
UIController::UIController() = default;

UIController::~UIController() {
    // Cleared only when it still points here, so a controller that has since taken over stays
    // reachable.
    if (instance == this) instance = nullptr;
}

void UIController::Awake() {
    // Before the first frame already: the scene assembly may ask for a notice.
    instance = this;
}

void UIController::Start() {
    instance = this;
    Listen(MsgType::UI_ShowMenu, [this](const engine::Message&) { ShowMenu(); });
    Listen(MsgType::UI_ShowOption, [this](const engine::Message&) { ShowOption(); });
    Listen(MsgType::UI_ShowStatistics, [this](const engine::Message&) { ShowStatistics(); });
    Listen(MsgType::UI_SettingTheme, [this](const engine::Message&) { SetGameTheme(); });
    ListenPrompts();
    ListenDailyAndTheme();
    ListenProgress();
    SetGameTheme();
}

void UIController::OnDestroy() {
    uiFloatTip = nullptr;
    // The handlers capture this, so they are removed before the controller goes.
    for (const auto& [name, id] : listeners) EventManager::RemoveListener(name, id);
    listeners.clear();
    if (instance == this) instance = nullptr;
}

void UIController::Listen(std::string_view name, engine::MessageDispatcher::Handler handler) {
    listeners.emplace_back(std::string(name), EventManager::AddListener(name, std::move(handler)));
}

void UIController::Show(UIDialog* dialog, bool playAnim) {
    // Checked before anything changes: a refused dialog is neither shown nor moved in the order.
    if (const KlondikeManager* game = KlondikeManager::Instance(); game != nullptr && game->IsAutoPlay()) {
        QX::QXLog::Debug("is auto play, forbid show dialog!");
        return;
    }
    if (dialog == nullptr) return;
    dialog->Show(playAnim);
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(SoundRes::main_menu_slide_in);
    // The sibling order and dialogList are changed together, so the back key's idea of the topmost
    // dialog follows the order in the scene.
    dialog->GetObject().SetAsLastSibling();
    ShowTopDialog(dialog);
}

void UIController::Close(UIDialog* dialog, bool playAnim) {
    if (dialog != nullptr) dialog->Close(playAnim);
}

void UIController::CloseDialog(UIDialog* dialog, bool playAnim) {
    if (instance != nullptr)
        instance->Close(dialog, playAnim);
    else if (dialog != nullptr)
        dialog->Close(playAnim);
}

void UIController::ShowTopDialog(UIDialog* dialog) {
    if (dialog == nullptr) return;
    const auto it = std::find(dialogList.begin(), dialogList.end(), dialog);
    // A dialog appears at most once. With A, B, C in the list, showing A gives B, C, A, and
    // showing C changes nothing.
    if (it != dialogList.end()) {
        if (it + 1 == dialogList.end()) return;
        dialogList.erase(it);
    }
    dialogList.push_back(dialog);
}

bool UIController::OnBackKeyDown() {
    // Hidden dialogs keep their place in the order; the walk passes over them.
    for (auto it = dialogList.rbegin(); it != dialogList.rend(); ++it) {
        UIDialog* dialog = *it;
        if (!dialog->GetDialogActiveSelf()) continue;
        // A kept dialog uses up the key: true is returned with nothing closed, and open dialogs
        // beneath it are not reached.
        if (std::find(keptOnBackKey.begin(), keptOnBackKey.end(), dialog) != keptOnBackKey.end()) return true;
        Close(dialog, true);
        return true;
    }
    return false;
}

std::vector<UIDialog*> UIController::OpenDialogs() const {
    std::vector<UIDialog*> open;
    for (UIDialog* dialog : dialogList)
        if (dialog->GetDialogActiveSelf()) open.push_back(dialog);
    return open;
}

bool UIController::IsTableCovered() const {
    return std::any_of(dialogList.begin(), dialogList.end(),
                       [](const UIDialog* dialog) { return dialog->GetDialogActiveSelf(); });
}

void UIController::KeepOnBackKey(UIDialog* dialog) {
    if (dialog != nullptr &&
        std::find(keptOnBackKey.begin(), keptOnBackKey.end(), dialog) == keptOnBackKey.end())
        keptOnBackKey.push_back(dialog);
}

void UIController::Forget(UIDialog& dialog) {
    // Both lists hold plain pointers, and the back key and OpenDialogs call through those in
    // dialogList, so a dialog must be forgotten before it is destroyed.
    std::erase(dialogList, &dialog);
    std::erase(keptOnBackKey, &dialog);
}

void UIController::ShowGame(bool active, bool anim) {
    if (active) {
        if (uiGame != nullptr) uiGame->Show(anim);
        return;
    }
    EventManager::PostMessage(MsgType::UI_ForceStopHint);
    if (uiGame != nullptr) uiGame->Close(anim);
}

}  // namespace brimlow
