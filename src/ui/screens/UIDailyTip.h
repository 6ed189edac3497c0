// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "ui/screens/UITipDialog.h"

namespace brimlow {

// Offered on the first start of a day: its play button starts today's daily challenge.
class UIDailyTip : public UITipDialog {
public:
    static constexpr std::string_view TEMPLATE = "UIDailyTip";

    void OnPlayClick() override;
};

}  // namespace brimlow
