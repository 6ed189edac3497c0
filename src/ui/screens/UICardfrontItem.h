// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <vector>

#include "ui/screens/UICardStyleItem.h"

namespace brimlow {

// A card front style on the theme screen (template "Prefabs/ItemThemeCardfront"), bought with
// coins. It holds one preview per style and shows the one its entry names.
class UICardfrontItem : public UICardStyleItem {
public:
    static constexpr std::string_view TEMPLATE = "Prefabs/ItemThemeCardfront";

    // Style 1 first.
    std::vector<engine::Object*> cardfronts;

    static UICardfrontItem* Create(const ThemeData& entry, engine::Object& parent);
    // Shows only the preview of the entry's style: its picture name when that is a number N,
    // else its id (the style number); neither leaves the previews as they are.
    void Set(const ThemeData& entry) override;

protected:
    bool Owned(const std::string& id) const override;
};

}  // namespace brimlow
