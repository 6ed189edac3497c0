// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/Math.h"
#include "sdk/core/Callback.h"

namespace QX {

// One button of the SDK's message box.
struct MsgBtnData {
    int id = 0;
    std::string text;
    engine::Color textColor = engine::WHITE;
    engine::Color bgColor = engine::BLACK;
    int textSize = 35;
    Callback<> callback;

    void SefeCallback() const {
        if (callback) callback();
    }
};

}  // namespace QX
