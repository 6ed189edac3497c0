// SPDX-License-Identifier: MIT
#include "ui/screens/UILanguageItem.h"

#include "data/I18NManager.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "ui/framework/SlicedImage.h"
#include "ui/framework/UIBuild.h"
#include "ui/screens/ScreenBuild.h"
#include "view/ResourcesTools.h"

namespace brimlow {

// Makes one entry of a language list from a template and reports taps on it. Create fills in the
// name and the language but leaves selectedCallback to the caller, and a tap only passes the
// language on. The item does not mark itself: the mark changes when SetSelected is called from
// outside.
UILanguageItem* UILanguageItem::Create(int index, const std::string& language, engine::Object& parent) {
    engine::Object* o = ResourcesTools::LoadTemplate(TEMPLATE, &parent);
    if (o == nullptr) return nullptr;
    o->name = "Item" + std::to_string(index);
    // Position and scale are reset relative to the new parent, whatever the template carried.
    o->Transform().SetLocalPosition({0, 0});
    o->Transform().localScale = {1, 1};
    auto* item = o->GetComponent<UILanguageItem>();
    if (item == nullptr) return nullptr;
    item->language = language;
    if (item->titleText != nullptr) {
        const I18NManager* i18n = I18NManager::Instance();
        // Without the language manager the raw language string serves as the name.
        item->titleText->text = i18n != nullptr ? i18n->GetSuportLanguageDesc(language) : language;
        // Each name in its own script, whatever the language of the rest of the screen.
        const I18NManager::Language* entry = I18NManager::Find(language);
        item->titleText->language = entry != nullptr ? std::string(entry->code) : std::string();
    }
    return item;
}

void UILanguageItem::Bind() {
    // Start may come after an explicit Bind; a second listener would report each tap twice.
    if (bound) return;
    bound = true;
    if (button != nullptr) button->AddListener([this] { OnClick(); });
}

void UILanguageItem::OnClick() {
    if (selectedCallback) selectedCallback(language);
}

void UILanguageItem::SetSelected(bool selected) {
    if (selectedGo != nullptr) selectedGo->SetActive(selected);
    // The background changes together with the mark, and either may be absent without affecting
    // the other.
    if (bgImage != nullptr)
        Velquor::UIBuild::Face(bgImage->GetObject(),
                               ScreenBuild::Theme().GetPanel(selected ? "language_selected" : "language"));
}

bool UILanguageItem::IsSelected() const {
    // Read from the mark object itself, so an item without one is never reported as selected, even
    // after SetSelected(true).
    return selectedGo != nullptr && selectedGo->IsActiveSelf();
}

}  // namespace brimlow
