// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "sdk/core/Callback.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace Velquor {
class SlicedImage;
}

namespace brimlow {

// One language of the language list (template "Prefabs/UILanguageItem"): the language's own
// name, in its own script, and a mark while it is the one selected. A tap tells the list.
class UILanguageItem : public engine::Component {
public:
    static constexpr std::string_view TEMPLATE = "Prefabs/UILanguageItem";

    engine::Text* titleText = nullptr;
    engine::Object* selectedGo = nullptr;
    Velquor::SlicedImage* bgImage = nullptr;
    std::string language;
    engine::Button* button = nullptr;
    QX::Callback<std::string> selectedCallback;

    // An item for the language under parent; null without the template. index orders the items.
    static UILanguageItem* Create(int index, const std::string& language, engine::Object& parent);
    void SetSelected(bool selected);
    bool IsSelected() const;
    void OnClick();

    void Bind();
    void Start() override { Bind(); }

private:
    bool bound = false;
};

}  // namespace brimlow
