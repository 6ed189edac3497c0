// SPDX-License-Identifier: MIT
#pragma once

// NotificationManager: the game's reminder notifications through the local-notification service.
//   - Init: the service's events, its start, the first scheduling when the player wants reminders
//   - switching on and off, cancelling
//   - the scheduling task and its modes: one-time reminders (1), daily reminders (2), and the
//     test schedules (9001, 9002), from the option group "notification"
//   - the notification text

#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Task.h"
#include "sdk/adapters/LocalNotificationService.h"
#include "sdk/adapters/QXNotificationSetting.h"
#include "sdk/core/Singleton.h"

namespace QX {

class NotificationManager : public Singleton<NotificationManager> {
public:
    using UserData = std::optional<std::map<std::string, std::string>>;

    static constexpr const char* CONFIG_KEY = "notification";
    static constexpr int MODE_NONE = 0;
    static constexpr int MODE_ONE_TIME = 1;
    static constexpr int MODE_DAILY = 2;
    static constexpr int MODE_TEST_ONE_TIME = 9001;
    static constexpr int MODE_TEST_REPEAT = 9002;
    static constexpr std::int64_t DAY_SECONDS = 86400;

    std::vector<std::string> nofictionText{
        "There is new game mode unlocked, come to play!", "I miss you so much. Please come back.",
        "Time to restart your daily challenge, good luck!", "Daily spin is ready! Good luck!",
        "Got tired? Now is the time to relax!"};
    std::string notificationStr = "24,72,120,360,480,600";
    NotificationSettingCallback ntfSetting;
    bool alarmState = true;
    // Wall-clock "now" in Unix seconds; tests pin it.
    std::function<std::time_t()> now = [] { return std::time(nullptr); };
    // Draws the built-in text: 0 .. max-1.
    std::function<int(int max)> randomInt;

    NotificationManager();
    ~NotificationManager() override;

    // The service to use; without one, Init takes the desktop service of the engine.
    void SetService(std::unique_ptr<LocalNotificationService> service);
    LocalNotificationService* Service() const { return service.get(); }

    // Once; later calls do nothing.
    void Init(NotificationSettingCallback checkNtfSetting);
    bool IsReady() const { return ready; }
    bool IsNtfOn() const;
    void LogNtfState() const;
    void SetNotificationsEnabled(bool enabled);
    bool IsNotificationsEnabled() const;
    void CancelAllNotifications();
    std::string GetNofictionText() const;

    void SetOneTimeNotification(std::string_view timeSpan, const UserData& userData);
    void SetRepeatNotification(std::string_view timeSpan, const UserData& userData);
    void TestSetOneTimeNotification(std::string_view timeSpan, const UserData& userData);
    void TestSetRepeatNotification(std::string_view timeSpan, const UserData& userData);
    // The scheduling task.
    engine::Task SetNotification();
    void InitFirebaseMessage(std::string_view pushTopic);

    void Update() override;

private:
    LocalNotification Make(int id, const UserData& userData) const;
    void ScheduleOnce(std::int64_t seconds, const UserData& userData);
    static void SendEvent(std::string_view name);

    std::unique_ptr<LocalNotificationService> service;
    bool ready = false;
    bool inited = false;
};

}  // namespace QX
