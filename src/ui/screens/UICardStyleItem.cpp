// SPDX-License-Identifier: MIT
#include "ui/screens/UICardStyleItem.h"

#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace brimlow {

// Holds the state shared by theme items: Created binds the tap once and calls the virtual Set,
// which can run again to refill the item. The lock and selection marks are themselves the state,
// read back by IsLocked and IsSelected.
void UICardStyleItem::Created(const ThemeData& entry) {
    if (button != nullptr) button->AddListener([this] { OnItemClick(); });
    Set(entry);
}

void UICardStyleItem::Set(const ThemeData& entry) {
    data = entry;
    // A free entry is never locked; any other stays locked until the subclass's Owned finds its
    // id.
    const bool locked = entry.isLock != ThemeData::Free && !Owned(entry.id);
    if (lockGo != nullptr) lockGo->SetActive(locked);
    if (priceText != nullptr) priceText->text = std::to_string(entry.star);
}

void UICardStyleItem::SetSelected(bool selected) {
    if (selectedGo != nullptr) selectedGo->SetActive(selected);
}

bool UICardStyleItem::IsSelected() const {
    return selectedGo != nullptr && selectedGo->IsActiveSelf();
}

bool UICardStyleItem::IsLocked() const {
    return lockGo != nullptr && lockGo->IsActiveSelf();
}

void UICardStyleItem::UnLock() {
    if (lockGo != nullptr) lockGo->SetActive(false);
}

void UICardStyleItem::OnItemClick() {
    if (selectedCallback) selectedCallback(data.id);
}

}  // namespace brimlow
