// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "ui/screens/UITipDialog.h"

namespace brimlow {

// Why a theme is still locked: it is won by winning games, or the stars are too few. Both buttons close it.
class UIThemeTip : public UITipDialog {
public:
    static constexpr std::string_view TEMPLATE = "UIThemeTip";
};

}  // namespace brimlow
