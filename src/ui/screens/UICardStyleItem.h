// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "data/ThemeData.h"
#include "engine/Component.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace brimlow {

// What a card back and a card front item of the theme screen share: the entry, the lock with
// its coin price while the player does not own it, the selection mark and the tap.
class UICardStyleItem : public engine::Component {
public:
    engine::Object* selectedGo = nullptr;
    engine::Button* button = nullptr;
    ThemeData data;
    std::function<void(const std::string&)> selectedCallback;
    engine::Object* lockGo = nullptr;
    engine::Text* priceText = nullptr;

    virtual void Set(const ThemeData& entry);
    void SetSelected(bool selected);
    bool IsSelected() const;
    bool IsLocked() const;
    void UnLock();
    void OnItemClick();

protected:
    // Binds the tap, then fills the item: the end of every Create.
    void Created(const ThemeData& entry);
    virtual bool Owned(const std::string& id) const = 0;
};

}  // namespace brimlow
