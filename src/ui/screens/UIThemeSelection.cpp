// SPDX-License-Identifier: MIT
// UITheme: taps on the items. An owned or free item is selected; a locked one is bought when the
// balance covers its price, and explained by a tip otherwise. A purchase does not select.
#include "data/PlayerManager.h"
#include "data/ThemeManager.h"
#include "ui/screens/UICardbackItem.h"
#include "ui/screens/UICardfrontItem.h"
#include "ui/screens/UIController.h"
#include "ui/screens/UITheme.h"
#include "ui/screens/UIThemeItem.h"

namespace brimlow {

namespace {

// Turns a tapped id into a selection, a purchase or a tip, along parallel paths for backgrounds,
// card backs and card fronts. Each callback looks the id up in ThemeManager, asks the player's
// record about ownership and then passes control to a setter, an UnLock method or a tip. The
// setters store the current id and redraw the marks through the item map of their kind. The UnLock
// methods let ThemeManager buy and touch the item only after it reports success.
template <class Map>
void MarkSelected(Map& items, const std::string& id) {
    for (auto& [itemId, item] : items) item->SetSelected(itemId == id);
}

}  // namespace

void UITheme::OnSelectedBgCallback(const std::string& s) {
    const ThemeManager* themes = ThemeManager::Instance();
    const PlayerManager* player = PlayerManager::Instance();
    // A missing theme manager gives the same empty result as an unknown id, so the next test
    // covers both.
    const auto data = themes != nullptr ? themes->GetThemeData(s) : std::nullopt;
    if (!data || player == nullptr) return;
    // Ownership is tested before the price, so a star theme already bought is selected and not
    // paid for again. A lock kind other than Star and GameWin counts as free.
    if (player->GetUserTheme().ContainTheme(s) ||
        (data->isLock != ThemeData::Star && data->isLock != ThemeData::GameWin)) {
        SetBgSelected(s);
        return;
    }
    // GameWin leads to the tip whatever the balance. For a Star theme priced 50, a balance of 49
    // gives the tip and 50 goes on to the purchase.
    if (data->isLock == ThemeData::GameWin || player->Star() < data->star) {
        ShowUnlockThemeTip();
        return;
    }
    UnLockTheme(*data);
}

void UITheme::OnSelectedCardbackCallback(const std::string& s) {
    const ThemeManager* themes = ThemeManager::Instance();
    const PlayerManager* player = PlayerManager::Instance();
    const auto data = themes != nullptr ? themes->GetCardbackData(s) : std::nullopt;
    if (!data || player == nullptr) return;
    // Coin is the one kind that locks a card back here; with another kind it is selected without
    // being owned.
    if (player->GetUserTheme().ContainCardback(s) || data->isLock != ThemeData::Coin) {
        SetCardbackSelected(s);
        return;
    }
    // The price sits in the star field for card backs too, but is compared with coins.
    if (player->Coin() < data->star)
        ShowUnlockCardTip();
    else
        UnLockCardback(*data);
}

void UITheme::OnSelectedCardfrontCallback(const std::string& s) {
    const ThemeManager* themes = ThemeManager::Instance();
    const PlayerManager* player = PlayerManager::Instance();
    const auto data = themes != nullptr ? themes->GetCardfrontData(s) : std::nullopt;
    if (!data || player == nullptr) return;
    if (player->GetUserTheme().ContainCardfront(s) || data->isLock != ThemeData::Coin) {
        SetCardfrontSelected(s);
        return;
    }
    if (player->Coin() < data->star)
        ShowUnlockCardTip();
    else
        UnLockCardfront(*data);
}

void UITheme::SetBgSelected(const std::string& s) {
    currentTheme = s;
    MarkSelected(itemDict, s);
    // Only backgrounds refresh the preview; the two card setters stop at the marks.
    ShowPreview(s);
}

void UITheme::SetCardbackSelected(const std::string& s) {
    currentCardback = s;
    MarkSelected(itemCardbackDict, s);
}

void UITheme::SetCardfrontSelected(const std::string& s) {
    currentCardfront = s;
    MarkSelected(itemCardfrontDict, s);
}

// The purchases themselves (the price, the owned record, its flush and the analytics) are the
// theme catalogue's; the screen shows them.
void UITheme::UnLockTheme(const ThemeData& data) {
    ThemeManager* themes = ThemeManager::Instance();
    // BuyTheme has the last word: when it returns false, no toast appears and the item keeps its
    // lock.
    if (themes == nullptr || !themes->BuyTheme(data.id, true)) return;
    ShowToast("menu.getNewTheme");
    if (const auto it = itemDict.find(data.id); it != itemDict.end()) it->second->UnLock();
}

void UITheme::UnLockCardback(const ThemeData& data) {
    ThemeManager* themes = ThemeManager::Instance();
    if (themes == nullptr || !themes->BuyCardback(data.id, true)) return;
    ShowToast("title.newCardback");
    if (const auto it = itemCardbackDict.find(data.id); it != itemCardbackDict.end()) it->second->UnLock();
}

void UITheme::UnLockCardfront(const ThemeData& data) {
    ThemeManager* themes = ThemeManager::Instance();
    if (themes == nullptr || !themes->BuyCardfront(data.id, true)) return;
    ShowToast("title.newCardfront");
    if (const auto it = itemCardfrontDict.find(data.id); it != itemCardfrontDict.end()) it->second->UnLock();
}

void UITheme::ShowUnlockThemeTip() {
    if (UIController* screens = UIController::Instance()) screens->ShowThemeTip();
}

void UITheme::ShowUnlockCardTip() {
    if (UIController* screens = UIController::Instance()) screens->ShowCardTip();
}

}  // namespace brimlow
