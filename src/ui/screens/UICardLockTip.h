// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "ui/screens/UITipDialog.h"

namespace brimlow {

// Why a card back or card front cannot be bought yet: the coins are too few. Both buttons close it.
class UICardLockTip : public UITipDialog {
public:
    static constexpr std::string_view TEMPLATE = "UICardLockTip";
};

}  // namespace brimlow
