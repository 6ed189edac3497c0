// SPDX-License-Identifier: MIT
#include "ui/screens/UIThemeItem.h"

#include "data/PlayerManager.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "ui/screens/ItemTemplate.h"
#include "view/ArtPicture.h"
#include "view/ResourcesTools.h"

namespace brimlow {

// Builds one background entry from the template and keeps its lock, badge and selection objects in
// step with the theme's state. Create attaches the tap listener and then fills the item through
// Set, which reads ownership and newness from the player's record. A tap only hides the badge and
// reports the theme id through selectedCallback; selecting and unlocking are left to calls of
// SetSelected and UnLock.
UIThemeItem* UIThemeItem::Create(const ThemeData& theme, engine::Object& parent) {
    UIThemeItem* item = InstantiateItem<UIThemeItem>(TEMPLATE, parent);
    if (item == nullptr) return nullptr;
    // Named after the theme, so that every item has a path of its own.
    item->Obj().name = theme.id;
    if (item->button != nullptr) item->button->AddListener([item] { item->OnItemClick(); });
    item->Set(theme);
    return item;
}

void UIThemeItem::Set(const ThemeData& theme) {
    themeId = theme.id;
    if (bgImage != nullptr) bgImage->SetSource(ResourcesTools::LoadBackground(theme.res));
    // Both locks go off first, so refilling an item with a theme of another lock kind leaves no
    // old lock showing.
    for (engine::Object* lock : {lockDealGo, lockStarGo})
        if (lock != nullptr) lock->SetActive(false);
    const PlayerManager* player = PlayerManager::Instance();
    const bool owned = player != nullptr && player->GetUserTheme().ContainTheme(theme.id);
    // Without a player manager the theme counts as not owned, hence locked.
    isLock = !owned;
    if (owned) {
        isNew = player->GetUserTheme().IsNewTheme(theme.id);
        SetNewTip(isNew);
        return;
    }
    SetNewTip(false);
    if (theme.isLock == ThemeData::Star) {
        if (lockStarGo != nullptr) lockStarGo->SetActive(true);
        if (textStarCost != nullptr) textStarCost->text = std::to_string(theme.star);
    } else if (theme.isLock == ThemeData::GameWin) {
        if (lockDealGo != nullptr) lockDealGo->SetActive(true);
    }
}

void UIThemeItem::SetSelected(bool selected) {
    if (selectedGo != nullptr) selectedGo->SetActive(selected);
}

bool UIThemeItem::IsSelected() const {
    // The mark's own active flag is the selection state; without a mark object the answer is
    // false.
    return selectedGo != nullptr && selectedGo->IsActiveSelf();
}

void UIThemeItem::SetNewTip(bool show) {
    if (newTipGo != nullptr) newTipGo->SetActive(show);
}

void UIThemeItem::UnLock() {
    for (engine::Object* lock : {lockDealGo, lockStarGo})
        if (lock != nullptr) lock->SetActive(false);
    isNew = true;
    SetNewTip(true);
    isLock = false;
}

void UIThemeItem::OnItemClick() {
    if (isNew) SetNewTip(false);
    if (selectedCallback) selectedCallback(themeId);
}

}  // namespace brimlow
