// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"

namespace brimlow {

// Pointer events on the table's background itself (not on a card or pile lying on it) call
// their entries' listeners.
class BgTapTrigger : public engine::Component {
public:
    enum class EventType { PointerClick };
    struct Entry {
        EventType eventID = EventType::PointerClick;
        std::function<void()> callback;
    };

    std::vector<Entry> triggers;

    bool HandlesPointer() const override { return true; }
    bool HandlesDrag() const override { return false; }
    void OnPointerClick(engine::PointerEvent& event) override;
};

// A tap on the table's background folds the bottom bar in or out.
class UIBgPanel : public engine::Component {
public:
    BgTapTrigger* bgTapEvent = nullptr;

    void Start() override { AddBgTapEvent(); }
    void AddBgTapEvent();
    void OnTapBackground();
};

}  // namespace brimlow
