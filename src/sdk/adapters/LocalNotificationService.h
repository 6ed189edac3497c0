// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace QX {

// One local notification as the app schedules it.
struct LocalNotification {
    int id = 0;
    std::string title;
    std::string text;
    int badgeNumber = 1;
    // Keys such as "image_url" and "open_url"; what the service does with them is its business.
    std::optional<std::map<std::string, std::string>> userData;
};

// The device's local-notification service, in the shape the notification manager calls it.
class LocalNotificationService {
public:
    using TappedHandler = std::function<void(const LocalNotification&)>;
    using ReceivedHandler = std::function<void(const std::vector<LocalNotification>&)>;
    using StateChangedHandler = std::function<void()>;

    virtual ~LocalNotificationService() = default;

    // True when the service can be used.
    virtual bool Initialize(bool handleReceived, int firstId, bool incrementalIds) = 0;
    virtual void SetTappedHandler(TappedHandler handler) = 0;
    virtual void SetReceivedHandler(ReceivedHandler handler) = 0;
    virtual void SetStateChangedHandler(StateChangedHandler handler) = 0;
    virtual void SetBadgeNumber(int number) = 0;
    virtual void SetNotificationsEnabled(bool enabled) = 0;
    virtual bool AreNotificationsEnabled() const = 0;
    virtual bool IsInitialized() const = 0;
    // Android's exact-alarm permission; elsewhere always true.
    virtual bool CanScheduleExactAlarms() const = 0;
    virtual void ScheduleAfter(const LocalNotification& notification, std::int64_t seconds) = 0;
    virtual void ScheduleRepeating(const LocalNotification& notification, std::time_t firstAt,
                                   std::int64_t intervalSeconds) = 0;
    virtual void CancelAll() = 0;
    // Called once a frame by the manager: a service that shows notifications itself does it here.
    virtual void Poll() {}
};

}  // namespace QX
