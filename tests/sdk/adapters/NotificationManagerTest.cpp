// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "sdk/adapters/AnalyticsManager.h"
#include "sdk/adapters/NotificationManager.h"
#include "sdk/ads/AdsTestSupport.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The notification service as a list of what it was asked.
class FakeService : public QX::LocalNotificationService {
public:
    // A failed start leaves initialized at false, so the fake reports the same state as its return
    // value.
    bool Initialize(bool, int, bool) override {
        initialized = initializes;
        return initializes;
    }
    // The handlers are kept so that a test can call them itself and play a tap or an arriving
    // notification.
    void SetTappedHandler(TappedHandler h) override { tapped = std::move(h); }
    void SetReceivedHandler(ReceivedHandler h) override { received = std::move(h); }
    void SetStateChangedHandler(StateChangedHandler h) override { stateChanged = std::move(h); }
    void SetBadgeNumber(int n) override { asked.push_back("badge " + std::to_string(n)); }
    void SetNotificationsEnabled(bool on) override {
        enabled = on;
        asked.push_back(on ? "enable" : "disable");
    }
    bool AreNotificationsEnabled() const override { return enabled; }
    bool IsInitialized() const override { return initialized; }
    bool CanScheduleExactAlarms() const override { return exactAlarms; }
    // Delay and id both go into the text, so one comparison checks the values and the order of the
    // requests. The notification is kept separately for tests that look at its title, text or user
    // data.
    void ScheduleAfter(const QX::LocalNotification& n, std::int64_t seconds) override {
        scheduled.push_back(n);
        asked.push_back("after " + std::to_string(seconds) + " id " + std::to_string(n.id));
    }
    void ScheduleRepeating(const QX::LocalNotification& n, std::time_t first,
                           std::int64_t interval) override {
        scheduled.push_back(n);
        asked.push_back("repeat " + std::to_string(first) + " every " + std::to_string(interval) + " id " +
                        std::to_string(n.id));
    }
    void CancelAll() override { asked.push_back("cancel"); }

    bool initializes = true;
    bool initialized = false;
    bool enabled = true;
    bool exactAlarms = true;
    std::vector<std::string> asked;
    std::vector<QX::LocalNotification> scheduled;
    TappedHandler tapped;
    ReceivedHandler received;
    StateChangedHandler stateChanged;
};

// Connects to the analytics dispatcher to see the notification events.
class EventNames : public QX::AnalyticsAbstract {
public:
    // Writes into the fixture's list, which Restart clears for each new run.
    explicit EventNames(std::vector<std::string>& names) : names(names) {}
    void OnEvent(std::string_view name) override { names.emplace_back(name); }
    std::vector<std::string>& names;
};

class NotificationManagerTest : public ::testing::Test {
protected:
    static constexpr std::time_t NOW = 1720173600;  // 2024-07-05 12:00 in the zone below
    // NOW plus 43200 seconds: from noon it is twelve hours to the midnight that begins July 6.
    static constexpr std::time_t TOMORROW_AT_0 = 1720216800;

    void SetUp() override {
        // The zone member has set TZ by now, and the C library has to read it again before local
        // hours are worked out.
        tzset();
        Restart();
    }
    void TearDown() override {
        world.reset();
        tzset();
    }

    // A new run on a new engine.
    void Restart() {
        // The old world has to be gone before the next one is built. Assigning alone would
        // construct the new world while the old one still existed.
        world.reset();
        world = std::make_unique<AdsTest::World>();
        events.clear();
        QX::AnalyticsManager::Connectors connectors;
        // Connected before the notification manager starts, so that the events of its Init are
        // recorded too.
        connectors.push_back(std::make_unique<EventNames>(events));
        QX::AnalyticsManager::Instance()->Init(std::move(connectors));
    }

    // The manager on a fake service, with the group "notification" as given and the player's
    // setting `on`, run until its scheduling task is over.
    QX::NotificationManager& Start(const std::string& group, bool on = true,
                                   std::string text = "Come back!") {
        world->Configure({{"notification", group}});
        auto made = std::make_unique<FakeService>();
        // The manager takes ownership of the service below, so this is a borrowed pointer. After a
        // Restart it must not be used until Start has set it again.
        service = made.get();
        QX::NotificationManager& manager = *QX::NotificationManager::Instance();
        manager.SetService(std::move(made));
        // A fixed clock makes the expected times exact. It has to be set before Init, which leads
        // to the scheduling.
        manager.now = [] { return NOW; };
        manager.Init([on, text] { return QX::QXNotificationSetting{on, text}; });
        world->Frames(30);
        return manager;
    }

    // Declared before the world, so the zone is set when the world is built and restored after it
    // is gone. The rule means UTC+1 with summer time, so the July times in these tests are UTC+2.
    QXTest::ScopedEnv zone{"TZ", "CET-1CEST,M3.5.0,M10.5.0/3"};
    std::unique_ptr<AdsTest::World> world;
    FakeService* service = nullptr;
    std::vector<std::string> events;
};

TEST_F(NotificationManagerTest, OneTimeRemindersComeAfterTheHoursGivenSkippingWhatIsNoNumber) {
    // Hours become seconds, and the seconds also serve as the id: 2 gives "after 7200 id 7200".
    // The "x" is left out without stopping the 5 behind it.
    Start("exe=1;timespan=2,x,5");
    EXPECT_THAT(service->asked, ElementsAre("badge 0", "after 7200 id 7200", "after 18000 id 18000"));
    EXPECT_TRUE(world->log.Has("SetOneTimeNotification : 7200"));
    EXPECT_TRUE(world->log.Has("Init...NotificationManager Ready"));
    for (const QX::LocalNotification& n : service->scheduled) {
        EXPECT_EQ(n.title, "Solitaire");
        EXPECT_EQ(n.text, "Come back!");
        EXPECT_EQ(n.badgeNumber, 1);
        EXPECT_FALSE(n.userData.has_value());
    }
    EXPECT_THAT(events, ElementsAre("Notification:NtfOn"));
}

TEST_F(NotificationManagerTest, WithoutATimespanTheDefaultRemindersComeOneToTwentyFiveDaysLater) {
    // The defaults are 1, 3, 5, 15, 20 and 25 days in seconds, for example 15 * 86400 = 1296000.
    Start("exe=1;timespan=");
    EXPECT_THAT(service->asked, ElementsAre("badge 0", "after 86400 id 86400", "after 259200 id 259200",
                                            "after 432000 id 432000", "after 1296000 id 1296000",
                                            "after 1728000 id 1728000", "after 2160000 id 2160000"));
}

TEST_F(NotificationManagerTest, DailyRemindersStartTomorrowAtEachNewHour) {
    // Gives the expected request for an hour of the next day: hour 9 is 1720216800 + 32400 =
    // 1720249200. All daily reminders carry id 1.
    const auto at = [](int hour) {
        return std::to_string(TOMORROW_AT_0 + hour * 3600) + " every 86400 id 1";
    };
    // A repeated 9 is scheduled once. A leading 0 gives nothing, and neither does 25 alone, yet 25
    // after 5 is scheduled at hour 0. Text that is no number falls back to hour 18, and an empty
    // list to the same time tomorrow, NOW + 86400.
    const struct {
        const char* timespan;
        std::vector<std::string> expected;
    } cases[] = {
        {"9,9,21", {"repeat " + at(9), "repeat " + at(21)}},
        {"0,20", {"repeat " + at(20)}},
        {"5,25", {"repeat " + at(5), "repeat " + at(0)}},
        {"25", {}},
        {"x", {"repeat " + at(18)}},
        {"", {"repeat " + std::to_string(NOW + 86400) + " every 86400 id 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timespan);
        // Each case needs a fresh engine, so that no manager or log from the case before is left.
        Restart();
        Start(std::string("exe=2;timespan=") + c.timespan);
        std::vector<std::string> expected{"badge 0"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(service->asked, expected);
        // The log line carries today's date with the hour, while the request itself starts on the
        // next day.
        if (std::string_view(c.timespan) == "9,9,21") {
            EXPECT_TRUE(world->log.Has("SetRepeatNotification:2024-07-05 09:00:00"));
        }
    }
}

TEST_F(NotificationManagerTest, TheTestSchedulesIgnoreTheTimespan) {
    // Mode 9001 gives one-time reminders after 5, 10, 20 and 30 minutes, and 9002 below gives one
    // that repeats every 5 minutes. The 7 from the timespan shows up in neither.
    Start("exe=9001;timespan=7");
    EXPECT_THAT(service->asked, ElementsAre("badge 0", "after 300 id 300", "after 600 id 600",
                                            "after 1200 id 1200", "after 1800 id 1800"));
    Restart();
    Start("exe=9002;timespan=7");
    EXPECT_THAT(service->asked,
                ElementsAre("badge 0", "repeat " + std::to_string(NOW + 300) + " every 300 id 1"));
}

TEST_F(NotificationManagerTest, ModeNoneSchedulesNothingAndAnUnknownModeStillEndsReady) {
    // Mode 0 ends before the "Ready" line, while the unknown mode 7 gets that far with nothing
    // scheduled. The badge is reset in both.
    Start("exe=0;timespan=2");
    EXPECT_THAT(service->asked, ElementsAre("badge 0"));
    EXPECT_FALSE(world->log.Has("Init...NotificationManager Ready"));
    Restart();
    Start("exe=7;timespan=2");
    EXPECT_THAT(service->asked, ElementsAre("badge 0"));
    EXPECT_TRUE(world->log.Has("Init...NotificationManager Ready"));
}

TEST_F(NotificationManagerTest, PicturesAndAddressesTravelWithEveryNotification) {
    // The settings img and open arrive under the keys "image_url" and "open_url". Without them the
    // user data stays unset, as the first test checks.
    Start("exe=1;timespan=1;img=https://example.com/a.png;open=https://example.com/open");
    ASSERT_EQ(service->scheduled.size(), 1u);
    const auto& data = service->scheduled[0].userData;
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->at("image_url"), "https://example.com/a.png");
    EXPECT_EQ(data->at("open_url"), "https://example.com/open");
}

TEST_F(NotificationManagerTest, WithThePlayersSettingOffNothingIsScheduledButTheBadgeIsReset) {
    QX::NotificationManager& manager = Start("exe=1;timespan=2", false);
    EXPECT_THAT(service->asked, ElementsAre("badge 0"));
    EXPECT_TRUE(world->log.Has("NotificationManager init IsNtfOn : False"));
    EXPECT_THAT(events, ElementsAre("Notification:NtfOff"));

    // Each switch first cancels everything, so schedules never pile up.
    manager.ntfSetting = [] { return QX::QXNotificationSetting{true, ""}; };
    manager.SetNotificationsEnabled(true);
    // Scheduling runs as a task over frames, so the "after" request appears only once the world
    // has moved on.
    world->Frames(2);
    manager.SetNotificationsEnabled(true);
    world->Frames(2);
    manager.SetNotificationsEnabled(false);
    EXPECT_THAT(service->asked, ElementsAre("badge 0", "enable", "cancel", "after 7200 id 7200", "enable",
                                            "cancel", "after 7200 id 7200", "disable", "cancel"));
    EXPECT_FALSE(manager.IsNotificationsEnabled());
}

TEST_F(NotificationManagerTest, AnEmptyTextTakesOneOfTheBuiltInTexts) {
    // An empty text asks for a built-in one. Which text is taken is left open, so each of the
    // eight is just looked up in the manager's list.
    QX::NotificationManager& manager = Start("exe=1;timespan=1,2,3,4,5,6,7,8", true, "");
    ASSERT_EQ(service->scheduled.size(), 8u);
    for (const QX::LocalNotification& n : service->scheduled)
        EXPECT_NE(std::find(manager.nofictionText.begin(), manager.nofictionText.end(), n.text),
                  manager.nofictionText.end())
            << n.text;
}

TEST_F(NotificationManagerTest, AServiceThatCannotStartLeavesEverythingOff) {
    world->Configure({{"notification", "exe=1;timespan=2"}});
    auto made = std::make_unique<FakeService>();
    // This has to be set before the service is handed over and started, which is why the test does
    // not use Start.
    made->initializes = false;
    service = made.get();
    QX::NotificationManager& manager = *QX::NotificationManager::Instance();
    manager.SetService(std::move(made));
    // With no function for the player's setting, notifications count as switched on, hence the
    // "NtfOn" event ahead of the failure.
    manager.Init(nullptr);
    world->Frames(30);
    // Nothing may reach a service that did not start, not even the badge reset. The calls further
    // down must leave the list empty as well.
    EXPECT_THAT(service->asked, IsEmpty());
    EXPECT_THAT(events, ElementsAre("Notification:NtfOn", "Notification:InitFailed"));
    EXPECT_TRUE(world->log.Has("Init...NotificationManager Failed!"));
    manager.SetNotificationsEnabled(true);
    manager.CancelAllNotifications();
    EXPECT_THAT(service->asked, IsEmpty());
    EXPECT_FALSE(manager.IsNotificationsEnabled());
}

TEST_F(NotificationManagerTest, WhatTheServiceReportsIsLoggedAndCounted) {
    Start("exe=0");
    // Drops the "NtfOn" event that Start has caused.
    events.clear();
    QX::LocalNotification n;
    n.text = "Daily spin is ready! Good luck!";
    // Calls the handlers that the manager has registered, as a real service would on arrival and
    // on a tap. Each must lead to one event and to a log line with the notification's text.
    service->received({n});
    service->tapped(n);
    EXPECT_THAT(events,
                ElementsAre("Notification:OnNotificationsReceived", "Notification:OnNotificationClicked"));
    EXPECT_TRUE(world->log.Has("NotificationManager OnNotificationsReceived"));
    EXPECT_TRUE(world->log.Has("Daily spin is ready! Good luck! received/triggered"));
    EXPECT_TRUE(world->log.Has("NotificationManager Daily spin is ready! Good luck! clicked"));
}

}  // namespace
