// SPDX-License-Identifier: MIT
#include "ui/screens/UIOption.h"

#include "control/Control.h"
#include "data/I18NManager.h"
#include "data/SettingManager.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "ui/screens/LocalizedText.h"
#include "ui/screens/UIController.h"
#include "ui/screens/UIMessageDialog.h"

namespace brimlow {

// Connects the options screen to the stored settings. Most toggles write straight to
// SettingManager, while draw three goes through OnDraw3Changed, which asks first because a yes
// deals a new game. In the other direction, ShowSettings copies the stored values to the toggles
// whenever the screen is about to show. The language name is refreshed then too, and also on the
// language message, which is heard from Bind until OnDestroy.
void UIOption::Bind() {
    if (bound) return;
    bound = true;
    auto setter = [](engine::Toggle* toggle, void (SettingManager::*set)(bool)) {
        if (toggle == nullptr) return;
        // Looks the manager up at each change instead of keeping a pointer; with no manager the
        // change is not stored.
        toggle->AddListener([set](bool value) {
            if (SettingManager* settings = SettingManager::Instance()) (settings->*set)(value);
        });
    };
    setter(hintToggle, &SettingManager::SetHint);
    setter(soundToggle, &SettingManager::SetSound);
    setter(lefthandToggle, &SettingManager::SetLeftHand);
    setter(magicWandToggle, &SettingManager::SetMagicWand);
    setter(winnableToggle, &SettingManager::SetWinnable);
    if (draw3Toggle != nullptr) draw3Toggle->AddListener([this](bool value) { OnDraw3Changed(value); });
    if (guideBtn != nullptr) guideBtn->AddListener([] { EventManager::PostMessage(MsgType::UI_ShowGuide); });
    if (exportBtn != nullptr)
        exportBtn->AddListener([this] {
            // The template binds before control is set, so it is tested at the tap and not while
            // binding.
            if (control != nullptr) control->ExportProgress();
        });
    if (importBtn != nullptr)
        importBtn->AddListener([this] {
            if (control != nullptr) control->ImportProgress();
        });
    languageListener = EventManager::AddListener(MsgType::UI_SettingLanguage,
                                                 [this](const engine::Message&) { SetLanguageText(); });
}

void UIOption::OnDestroy() {
    // Zero means no listener was added. The lambda holds this screen's pointer, so it must be
    // removed before the screen goes.
    if (languageListener != 0) EventManager::RemoveListener(MsgType::UI_SettingLanguage, languageListener);
    languageListener = 0;
    UIMyDialog::OnDestroy();
}

void UIOption::BeforeShow() {
    UIMyDialog::BeforeShow();
    ShowSettings();
}

void UIOption::ShowSettings() {
    const SettingManager* settings = SettingManager::Instance();
    if (settings == nullptr) return;
    // Shown without notifying: showing the settings must not store them again.
    const std::pair<engine::Toggle*, bool> shown[] = {{hintToggle, settings->Hint()},
                                                      {soundToggle, settings->Sound()},
                                                      {draw3Toggle, settings->Draw3()},
                                                      {lefthandToggle, settings->LeftHand()},
                                                      {magicWandToggle, settings->MagicWand()},
                                                      {winnableToggle, settings->Winnable()}};
    for (const auto& [toggle, value] : shown)
        if (toggle != nullptr) toggle->SetIsOn(value, false);
    SetLanguageText();
}

void UIOption::SetLanguageText() {
    if (languageText == nullptr) return;
    const I18NManager* i18n = I18NManager::Instance();
    // Without a manager or a description the text becomes empty, so no earlier name stays behind.
    languageText->text = i18n != nullptr ? i18n->GetSuportLanguageDesc().value_or("") : "";
    // The name is written in its own language ("日本語"): its fonts are that language's.
    languageText->language = LocalizedText::LanguageCode();
}

void UIOption::ShowDraw3Setting() {
    const SettingManager* settings = SettingManager::Instance();
    // Passing false keeps the toggle from notifying, which would lead back into OnDraw3Changed.
    if (draw3Toggle != nullptr && settings != nullptr) draw3Toggle->SetIsOn(settings->Draw3(), false);
}

void UIOption::OnDraw3Changed(bool value) {
    const SettingManager* settings = SettingManager::Instance();
    // With false stored, a switch to true goes on to the question, while a switch to false ends
    // here.
    if (settings == nullptr || value == settings->Draw3()) return;
    UIController* screens = UIController::Instance();
    UIMessageDialog* box = nullptr;
    if (screens != nullptr)
        box = screens->ShowMessageNYDialog(
            "", LocalizedText::Localize("option.suitTip"), [this] { ShowDraw3Setting(); },
            [this, value] {
                // Stored before the box closes: the refresh after closing reads the setting, and
                // would otherwise flip the toggle back despite the yes.
                if (SettingManager* s = SettingManager::Instance()) s->SetDraw3(value);
                GameStart start = Control::StartNow(GameMode::Winnable);
                start.isDraw3 = value;
                if (control != nullptr) control->NewGame(start);
                // This closes the options screen. The message box closes itself once this callback
                // returns.
                UIController::CloseDialog(this, true);
            });
    // However the question ends (the back key answers neither way), the toggle shows what is stored.
    if (box != nullptr)
        box->afterCloseCallback = [this] { ShowDraw3Setting(); };
    else
        ShowDraw3Setting();
}

}  // namespace brimlow
