// SPDX-License-Identifier: MIT
#include "ui/screens/UICardfrontItem.h"

#include <charconv>
#include <optional>

#include "data/PlayerManager.h"
#include "engine/Object.h"
#include "ui/screens/ItemTemplate.h"

namespace brimlow {

UICardfrontItem* UICardfrontItem::Create(const ThemeData& entry, engine::Object& parent) {
    UICardfrontItem* item = InstantiateItem<UICardfrontItem>(TEMPLATE, parent);
    if (item == nullptr) return nullptr;
    // Named after the entry, so that every item has a path of its own.
    item->Obj().name = "Cardfront" + entry.id;
    item->Created(entry);
    return item;
}

namespace {

std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

void UICardfrontItem::Set(const ThemeData& entry) {
    UICardStyleItem::Set(entry);
    // The catalogue names the preview picture in res; the id is the style number.
    std::optional<int> style = WholeNumber(entry.res);
    if (!style) style = WholeNumber(entry.id);
    if (!style) return;
    for (std::size_t i = 0; i < cardfronts.size(); ++i)
        if (cardfronts[i] != nullptr) cardfronts[i]->SetActive(static_cast<int>(i) + 1 == *style);
}

bool UICardfrontItem::Owned(const std::string& id) const {
    const PlayerManager* player = PlayerManager::Instance();
    return player != nullptr && player->GetUserTheme().ContainCardfront(id);
}

}  // namespace brimlow
