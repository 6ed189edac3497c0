// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace Velquor {
class UIDialog;
}

namespace brimlow {

// The frame of a screen that covers the whole table (the daily calendar, the themes): the felt's
// green behind everything, a top bar with the close button, the localised title and a slot at
// its end, and the column below it that the screen fills. The page fades and grows in with the
// dialogs' "Open" and "Close" clips.
struct ScreenPage {
    static constexpr const char* PAGE_PATH = "Page";

    engine::Object* page = nullptr;  // scaled by the clips
    engine::Object* body = nullptr;  // a column: the screen's rows go here
    engine::Object* barEnd = nullptr;
    engine::Button* close = nullptr;
    engine::Text* title = nullptr;

    // Built in the dialog's object (stretched over its parent). `margin` is kept around the page.
    static ScreenPage Build(Velquor::UIDialog& dialog, std::string titleKey, float margin);
};

}  // namespace brimlow
