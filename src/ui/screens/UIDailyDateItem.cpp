// SPDX-License-Identifier: MIT
#include "ui/screens/UIDailyDateItem.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "ui/screens/ItemTemplate.h"

namespace brimlow {

// Puts a cell into a slot of the grid, filling it, and binds its button. Gives null when the
// template can't be made, which the caller has to check.
UIDailyDateItem* UIDailyDateItem::Create(engine::Object& parent) {
    UIDailyDateItem* item = InstantiateItem<UIDailyDateItem>(TEMPLATE, parent);
    if (item == nullptr) return nullptr;
    item->Obj().Transform().Stretch();
    item->Obj().Transform().SetLocalPosition({0, 0});
    item->Bind();
    return item;
}

void UIDailyDateItem::Bind() {
    // Without a button the flag stays unset, so a later call can still bind.
    if (bound || uiButton == nullptr) return;
    bound = true;
    uiButton->AddListener([this] { OnItemClick(); });
}

void UIDailyDateItem::Show(bool active) {
    Obj().SetActive(active);
    if (uiButton != nullptr) uiButton->interactable = !active;
}

void UIDailyDateItem::SetDate(const LocalDate& date, bool done, bool isFuture) {
    dateTime = date;
    SetDailyText(std::to_string(date.day));
    SetDone(done);
    if (uiPastGo != nullptr) uiPastGo->SetActive(!isFuture);
    if (uiFutureGo != nullptr) uiFutureGo->SetActive(isFuture);
    // IsClickAble reads this, so a future day can't be selected by UIDaily either.
    if (uiButton != nullptr) uiButton->interactable = !isFuture;
    // A reused cell may still be lit from the month it showed before.
    SetSelectd(false);
}

void UIDailyDateItem::SetSelectd(bool selected) {
    if (uiSelectedGo != nullptr) uiSelectedGo->SetActive(selected);
    if (selectedAnim == nullptr) return;
    if (selected) {
        selectedAnim->SetEnabled(true);
        selectedAnim->Play(ANIM_SELECTED);
        // Starts the clip from its beginning even if it was already running.
        selectedAnim->Rewind();
    } else {
        selectedAnim->Stop();
    }
}

void UIDailyDateItem::SetDone(bool done) {
    if (uiDoneGo != nullptr) uiDoneGo->SetActive(done);
}

void UIDailyDateItem::SetDailyText(const std::string& text) {
    // All three labels get the number, so it is right whichever of them is visible.
    for (engine::Text* t : {uiPastText, uiFutureText, uiSelectedText})
        if (t != nullptr) t->text = text;
}

bool UIDailyDateItem::IsClickAble() const {
    return uiButton != nullptr && uiButton->interactable;
}

// Answers from the highlight alone, not from UIDaily's selectedDateItem, and is false when there
// is no highlight object.
bool UIDailyDateItem::IsSelected() const {
    return uiSelectedGo != nullptr && uiSelectedGo->IsActiveSelf();
}

bool UIDailyDateItem::IsDone() const {
    return uiDoneGo != nullptr && uiDoneGo->IsActiveSelf();
}

void UIDailyDateItem::OnItemClick() {
    if (tapCallback) tapCallback(*this);
}

}  // namespace brimlow
