// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/ThemeData.h"
#include "engine/Component.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace brimlow {

class ArtPicture;

// A table background on the theme screen (template "Prefabs/UIThemeItem"): its picture, the
// lock of a theme bought with stars (with its price) or won by winning games, the badge of a
// theme newly won or bought, and the selection mark.
class UIThemeItem : public engine::Component {
public:
    static constexpr std::string_view TEMPLATE = "Prefabs/UIThemeItem";

    engine::Object* selectedGo = nullptr;
    engine::Object* lockDealGo = nullptr;
    engine::Object* lockStarGo = nullptr;
    engine::Text* textStarCost = nullptr;
    engine::Object* newTipGo = nullptr;
    engine::Button* button = nullptr;
    std::string themeId;
    std::function<void(const std::string&)> selectedCallback;
    ArtPicture* bgImage = nullptr;
    bool isNew = false;

    // Made from the template under parent and filled from the theme; null without the template.
    static UIThemeItem* Create(const ThemeData& theme, engine::Object& parent);

    void Set(const ThemeData& theme);
    void SetSelected(bool selected);
    void SetNewTip(bool show);
    void UnLock();
    void OnItemClick();
    bool IsLock() const { return isLock; }
    bool IsSelected() const;

private:
    bool isLock = false;
};

}  // namespace brimlow
