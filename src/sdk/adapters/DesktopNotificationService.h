// SPDX-License-Identifier: MIT
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/adapters/LocalNotificationService.h"

namespace engine {
class Engine;
}

namespace QX {

// The local-notification service of the desktop. The schedule is a JSON file in the data folder,
// so it outlives the run; while the game runs, notifications that fall due are shown on the
// desktop, and those that fell due while it was closed are shown at the next start. A
// notification scheduled with the id of one already kept replaces it, as the phone's service
// does. Tapping is not reported and the badge does nothing: the desktop has neither. Main thread.
class DesktopNotificationService : public LocalNotificationService {
public:
    static constexpr const char* FILE_NAME = "notifications.json";

    using Clock = std::function<std::time_t()>;
    // Puts one notification on the desktop; false when it could not.
    using Display = std::function<bool(const std::string& title, const std::string& text)>;

    struct Entry {
        LocalNotification notification;
        std::time_t due = 0;
        std::int64_t interval = 0;  // 0: once
    };

    DesktopNotificationService(std::filesystem::path file, Clock clock, Display display);
    // The engine's data folder and desktop; with `showOnDesktop` false due notifications are
    // only logged (a headless run).
    static std::unique_ptr<DesktopNotificationService> ForEngine(engine::Engine& engine, bool showOnDesktop);

    bool Initialize(bool handleReceived, int firstId, bool incrementalIds) override;
    void SetTappedHandler(TappedHandler handler) override { tapped = std::move(handler); }
    void SetReceivedHandler(ReceivedHandler handler) override { received = std::move(handler); }
    void SetStateChangedHandler(StateChangedHandler handler) override { stateChanged = std::move(handler); }
    void SetBadgeNumber(int /*number*/) override {}
    void SetNotificationsEnabled(bool enabled) override;
    bool AreNotificationsEnabled() const override { return enabled; }
    bool IsInitialized() const override { return initialized; }
    bool CanScheduleExactAlarms() const override { return true; }
    void ScheduleAfter(const LocalNotification& notification, std::int64_t seconds) override;
    void ScheduleRepeating(const LocalNotification& notification, std::time_t firstAt,
                           std::int64_t intervalSeconds) override;
    void CancelAll() override;
    // Shows what has fallen due.
    void Poll() override;

    const std::vector<Entry>& Entries() const { return entries; }
    const std::filesystem::path& File() const { return file; }

private:
    void Load();
    void Save() const;
    void Keep(Entry entry);
    void ShowDue(std::time_t now);

    std::filesystem::path file;
    Clock clock;
    Display display;
    TappedHandler tapped;
    ReceivedHandler received;
    StateChangedHandler stateChanged;
    std::vector<Entry> entries;
    bool enabled = true;
    bool initialized = false;
    bool handleReceived = true;
};

}  // namespace QX
