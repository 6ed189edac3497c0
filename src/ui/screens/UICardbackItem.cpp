// SPDX-License-Identifier: MIT
#include "ui/screens/UICardbackItem.h"

#include "data/PlayerManager.h"
#include "data/ThemeManager.h"
#include "engine/Image.h"
#include "ui/screens/ItemTemplate.h"
#include "view/ResourcesTools.h"

namespace brimlow {

// Builds a card back item from its template and fills it. Create ends in the base's Created, which
// binds the tap and calls back into Set here.
UICardbackItem* UICardbackItem::Create(const ThemeData& entry, engine::Object& parent) {
    UICardbackItem* item = InstantiateItem<UICardbackItem>(TEMPLATE, parent);
    if (item == nullptr) return nullptr;
    // Named after the entry, so that every item has a path of its own.
    item->Obj().name = "Cardback" + entry.id;
    item->Created(entry);
    return item;
}

void UICardbackItem::Set(const ThemeData& entry) {
    // The base goes first, so the lock and price are updated even when no picture is found below.
    UICardStyleItem::Set(entry);
    const ThemeManager* themes = ThemeManager::Instance();
    const auto res = themes != nullptr ? themes->GetCardbackImage(entry.id) : std::nullopt;
    if (!res || image == nullptr) return;
    if (auto sprite = ResourcesTools::LoadCardBackStyle(*res)) image->sprite = sprite;
}

bool UICardbackItem::Owned(const std::string& id) const {
    const PlayerManager* player = PlayerManager::Instance();
    // With no player nothing counts as owned, so entries that are not free show their lock.
    return player != nullptr && player->GetUserTheme().ContainCardback(id);
}

}  // namespace brimlow
