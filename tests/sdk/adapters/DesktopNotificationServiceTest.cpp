// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "sdk/adapters/DesktopNotificationService.h"
#include "sdk/core/QXTestSupport.h"

namespace {

using QX::DesktopNotificationService;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks a notification service that keeps its schedule in a file and shows what is due when it is
// polled. A test gets a service from Run, schedules reminders made here, moves the clock by
// changing now, calls Poll and then reads the lists of what was shown and received. Calling Run
// again in the same test plays the next start of the game on the same file, so whatever the new
// service knows has come from there.
QX::LocalNotification Reminder(int id, std::string text) {
    QX::LocalNotification n;
    n.id = id;
    n.title = "Solitaire";
    n.text = std::move(text);
    return n;
}

// One run of the game: a service on the schedule file, a clock the test moves, and the desktop
// as the list of what it showed.
class DesktopNotificationServiceTest : public ::testing::Test {
protected:
    // The handler is attached before Initialize, because Initialize can already show reminders
    // that came due between two runs.
    std::unique_ptr<DesktopNotificationService> Run() {
        auto service = std::make_unique<DesktopNotificationService>(
            dir / DesktopNotificationService::FILE_NAME, [this] { return now; },
            [this](const std::string& title, const std::string& text) {
                shown.push_back(title + ": " + text);
                // Tells the service whether the desktop managed to show it; a test sets this to
                // false to play a failure.
                return desktopWorks;
            });
        service->SetReceivedHandler([this](const std::vector<QX::LocalNotification>& list) {
            for (const auto& n : list) received.push_back(n.text);
        });
        EXPECT_TRUE(service->Initialize(true, 0, false));
        return service;
    }

    QXTest::ScratchDir dir;
    QXTest::LogCapture log;
    std::time_t now = 1720173600;
    bool desktopWorks = true;
    std::vector<std::string> shown;
    std::vector<std::string> received;
};

TEST_F(DesktopNotificationServiceTest, DueNotificationsShowWhileTheGameRunsAndOnceOnly) {
    auto service = Run();
    service->ScheduleAfter(Reminder(7200, "in two hours"), 7200);
    service->ScheduleRepeating(Reminder(1, "daily"), now + 3600, 86400);
    service->Poll();
    EXPECT_THAT(shown, IsEmpty());
    // Exactly at the due time counts as due. The second Poll at the same instant shows nothing,
    // since the daily reminder has already moved on by 86400 seconds.
    now += 3600;
    service->Poll();
    service->Poll();
    EXPECT_THAT(shown, ElementsAre("Solitaire: daily"));
    now += 3600;
    service->Poll();
    EXPECT_THAT(shown, ElementsAre("Solitaire: daily", "Solitaire: in two hours"));
    EXPECT_THAT(received, ElementsAre("daily", "in two hours"));
    // The one-time reminder is gone; the daily one waits for tomorrow.
    ASSERT_EQ(service->Entries().size(), 1u);
    EXPECT_EQ(service->Entries()[0].due, 1720173600 + 3600 + 86400);
}

TEST_F(DesktopNotificationServiceTest, TheScheduleOutlivesTheRunAndMissedOnesShowAtTheNextStart) {
    {
        auto service = Run();
        service->ScheduleAfter(Reminder(86400, "one day"), 86400);
        service->ScheduleAfter(Reminder(259200, "three days"), 259200);
        service->ScheduleRepeating(Reminder(1, "daily"), now + 3600, 86400);
    }
    // Two days and a bit later: the one-day reminder and the daily one (missed twice) show once.
    now += 2 * 86400 + 7200;
    // The clock is now 180000 seconds after the first start. The daily times at 3600, 90000 and
    // 176400 have passed but give one notification, and the next due time is 3600 + 259200 =
    // 262800. The three-day reminder at 259200 stays.
    auto service = Run();
    EXPECT_THAT(shown, ElementsAre("Solitaire: one day", "Solitaire: daily"));
    ASSERT_EQ(service->Entries().size(), 2u);
    EXPECT_EQ(service->Entries()[1].due, 1720173600 + 3600 + 3 * 86400);
}

TEST_F(DesktopNotificationServiceTest, ANewScheduleWithAKnownIdReplacesIt) {
    {
        auto service = Run();
        service->ScheduleAfter(Reminder(86400, "first run"), 86400);
    }
    now += 3600;
    auto service = Run();
    service->ScheduleAfter(Reminder(86400, "second run"), 86400);
    ASSERT_EQ(service->Entries().size(), 1u);
    EXPECT_EQ(service->Entries()[0].notification.text, "second run");
    EXPECT_EQ(service->Entries()[0].due, now + 86400);
}

TEST_F(DesktopNotificationServiceTest, CancelAndSwitchingOffWorkAndAreKept) {
    {
        auto service = Run();
        int changes = 0;
        service->SetStateChangedHandler([&changes] { ++changes; });
        service->ScheduleAfter(Reminder(60, "soon"), 60);
        service->SetNotificationsEnabled(false);
        // Setting the same state again is no change, so the handler has run once.
        service->SetNotificationsEnabled(false);
        EXPECT_EQ(changes, 1);
        EXPECT_FALSE(service->AreNotificationsEnabled());
        // Switched off, a due notification is dropped unseen.
        now += 120;
        service->Poll();
        EXPECT_THAT(shown, IsEmpty());
        EXPECT_THAT(service->Entries(), IsEmpty());
        // Scheduling while switched off is still accepted and stored, as the next run finds this
        // entry.
        service->ScheduleAfter(Reminder(60, "later"), 60);
    }
    auto service = Run();
    EXPECT_FALSE(service->AreNotificationsEnabled());
    EXPECT_EQ(service->Entries().size(), 1u);
    service->CancelAll();
    // The earlier service is still alive here, so CancelAll has to write the file at once and not
    // when the service ends.
    auto again = Run();
    EXPECT_THAT(again->Entries(), IsEmpty());
}

TEST_F(DesktopNotificationServiceTest, ADesktopThatCannotShowThemOrABadFileBreaksNothing) {
    desktopWorks = false;
    {
        auto service = Run();
        service->ScheduleAfter(Reminder(1, "lost"), 1);
        // A reminder that could not be shown is logged and dropped, not tried again.
        now += 5;
        service->Poll();
        EXPECT_TRUE(log.Has("could not show"));
        EXPECT_THAT(service->Entries(), IsEmpty());
    }
    // The three texts are no JSON at all, a list of the wrong type, and a list with unusable
    // items. Each must give an empty schedule that still takes new reminders.
    for (const char* text : {"not json", R"({"entries":"no"})", R"({"entries":[{"id":"x"},7]})"}) {
        dir.Write(DesktopNotificationService::FILE_NAME, text);
        auto service = Run();
        EXPECT_THAT(service->Entries(), IsEmpty()) << text;
        service->ScheduleAfter(Reminder(2, "fresh"), 60);
        EXPECT_EQ(service->Entries().size(), 1u);
    }
}

}  // namespace
