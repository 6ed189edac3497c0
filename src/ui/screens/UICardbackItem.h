// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "ui/screens/UICardStyleItem.h"

namespace engine {
class Image;
}

namespace brimlow {

// A card back on the theme screen (template "Prefabs/ItemThemeCardback"), bought with coins.
class UICardbackItem : public UICardStyleItem {
public:
    static constexpr std::string_view TEMPLATE = "Prefabs/ItemThemeCardback";

    engine::Image* image = nullptr;

    static UICardbackItem* Create(const ThemeData& entry, engine::Object& parent);
    // The picture of the card back the entry names; kept when it has none.
    void Set(const ThemeData& entry) override;

protected:
    bool Owned(const std::string& id) const override;
};

}  // namespace brimlow
