// SPDX-License-Identifier: MIT
#include "ui/screens/UIBgPanel.h"

#include "engine/Input.h"
#include "game/EventManager.h"
#include "game/MsgType.h"

namespace brimlow {

// Turns a click that lands on the background object itself into a message to show the bottom bar.
// The panel installs its callback in the trigger at start, and the trigger runs the callbacks on a
// click.
void BgTapTrigger::OnPointerClick(engine::PointerEvent& event) {
    if (event.target != &GetObject()) return;
    // Loops over a copy, so a callback may change triggers.
    for (const Entry& entry : std::vector<Entry>(triggers))
        if (entry.eventID == EventType::PointerClick && entry.callback) entry.callback();
}

void UIBgPanel::AddBgTapEvent() {
    if (bgTapEvent == nullptr) return;
    // Replaces the whole list, so a repeated call does not post the message twice.
    bgTapEvent->triggers = {
        BgTapTrigger::Entry{BgTapTrigger::EventType::PointerClick, [this] { OnTapBackground(); }}};
}

void UIBgPanel::OnTapBackground() {
    EventManager::PostMessage(MsgType::UI_ShowBottom);
}

}  // namespace brimlow
