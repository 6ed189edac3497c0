// SPDX-License-Identifier: MIT
#include "ui/screens/UILanguage.h"

#include "data/I18NManager.h"
#include "data/SettingManager.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "ui/screens/UIController.h"
#include "ui/screens/UILanguageItem.h"

namespace brimlow {

// Builds a list of languages and tracks a pending choice. A tap on an item changes only
// currentLanguage and the marks; the language itself is set in OnCloseClick. Each showing resets
// the choice from the settings, so one that was not applied does not linger.
void UILanguage::Bind() {
    if (bound) return;
    bound = true;
    if (closeBtn != nullptr) closeBtn->AddListener([this] { OnCloseClick(); });
    LoadItems();
}

void UILanguage::LoadItems() {
    const I18NManager* i18n = I18NManager::Instance();
    // A filled itemDict means the items exist, so a second call adds no duplicates.
    if (i18n == nullptr || itemParent == nullptr || !itemDict.empty()) return;
    int index = 0;
    for (const std::string& language : i18n->GetSuportLanguages()) {
        // The index advances even when an item cannot be made, so names keep the language's place
        // in the supported list.
        UILanguageItem* item = UILanguageItem::Create(index++, language, *itemParent);
        if (item == nullptr) continue;
        item->selectedCallback = [this](const std::string& s) { OnSelectedCallback(s); };
        item->GetObject().SetActive(true);
        itemDict[language] = item;
    }
    OnSelectedCallback(SettingLanguage());
}

std::string UILanguage::SettingLanguage() {
    const SettingManager* settings = SettingManager::Instance();
    // A stored choice wins over the language in use.
    if (settings != nullptr && settings->Language()) return *settings->Language();
    const I18NManager* i18n = I18NManager::Instance();
    return i18n != nullptr ? i18n->GetLanguage() : std::string();
}

void UILanguage::BeforeShow() {
    UIMyDialog::BeforeShow();
    // Its items exist from the first showing on.
    Bind();
    OnSelectedCallback(SettingLanguage());
}

void UILanguage::OnSelectedCallback(const std::string& s) {
    currentLanguage = s;
    // Visits each item, so the previous mark is cleared along with setting the new one; a language
    // not in the list leaves none marked.
    for (auto& [language, item] : itemDict) item->SetSelected(language == s);
}

void UILanguage::OnCloseClick() {
    // Closing with the choice unchanged skips the language switch.
    if (currentLanguage != SettingLanguage())
        if (I18NManager* i18n = I18NManager::Instance()) i18n->SetLanguage(currentLanguage);
    UIController::CloseDialog(this, true);
}

}  // namespace brimlow
