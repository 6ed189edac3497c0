// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

namespace QX {

// The game's answer about its reminders, asked afresh for every notification.
struct QXNotificationSetting {
    bool on = false;
    // Used instead of the built-in texts when not empty.
    std::string nofictionText;
};

using NotificationSettingCallback = std::function<QXNotificationSetting()>;

}  // namespace QX
