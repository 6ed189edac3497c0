// SPDX-License-Identifier: MIT
#include "sdk/adapters/NotificationManager.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "sdk/adapters/AnalyticsManager.h"
#include "sdk/adapters/DesktopNotificationService.h"
#include "sdk/ads/BoolText.h"
#include "sdk/core/AdConfig.h"
#include "sdk/core/AdUtils.h"
#include "sdk/core/QXLog.h"

namespace QX {

namespace {

// Turns the remote option group for reminders into local notifications and keeps the service that
// delivers them. Init attaches the event handlers, starts the service and records the outcome in
// `ready`, which gates switching, cancelling and polling. SetNotification is a task that waits for
// the ad configuration, reads the mode and its options, and hands over to one of the scheduling
// methods. Those build each notification through Make and pass it to the service without testing
// `ready`, so a service must be in place before they are called directly.
std::string LocalText(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char buffer[32];
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    // strftime returns the number of characters written, or 0 when the text does not fit, so the
    // string is built from `n` and never from an unfilled buffer.
    return std::string(buffer, n);
}

}  // namespace

NotificationManager::NotificationManager() : randomInt(&AdUtils::GetRandomInt) {}
NotificationManager::~NotificationManager() = default;

// Call this before Init: the handlers and Initialize are applied only to the service held at that
// moment.
void NotificationManager::SetService(std::unique_ptr<LocalNotificationService> given) {
    service = std::move(given);
}

void NotificationManager::SendEvent(std::string_view name) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->OnEvent(name);
}

// ---- start-up ----

void NotificationManager::Init(NotificationSettingCallback checkNtfSetting) {
    if (inited) return;
    // Set before the work starts, so a failed start is not tried again by a later Init.
    inited = true;
    // Must be stored before LogNtfState and IsNtfOn run below, since both ask it.
    ntfSetting = std::move(checkNtfSetting);
    if (!service) service = DesktopNotificationService::ForEngine(GetEngine(), true);

    // The handlers are attached before Initialize so that an event raised during start-up already
    // finds them. They capture nothing and reach analytics through the static SendEvent.
    service->SetTappedHandler([](const LocalNotification& tapped) {
        SendEvent("Notification:OnNotificationClicked");
        QXLog::Debug("NotificationManager " + tapped.text + " clicked");
    });
    service->SetReceivedHandler([](const std::vector<LocalNotification>& received) {
        QXLog::Debug("NotificationManager OnNotificationsReceived");
        SendEvent("Notification:OnNotificationsReceived");
        for (const LocalNotification& n : received) QXLog::Debug(n.text + " received/triggered");
    });
    service->SetStateChangedHandler([] { QXLog::Debug("OnNotificationsStateChanged"); });

    ready = service->Initialize(true, 0, false);
    LogNtfState();
    if (!ready) {
        SendEvent("Notification:InitFailed");
        QXLog::IntegrationLog("Init...NotificationManager Failed!");
        return;
    }
    // Make gives each notification a badge of 1, so the count left by earlier reminders is cleared
    // at start.
    service->SetBadgeNumber(0);
    if (IsNtfOn()) StartTask(SetNotification());
}

bool NotificationManager::IsNtfOn() const {
    // With no callback reminders count as on; a callback that returns a default-constructed
    // setting turns them off.
    return ntfSetting ? ntfSetting().on : true;
}

void NotificationManager::LogNtfState() const {
    const bool on = IsNtfOn();
    QXLog::Debug(fmt::format("NotificationManager init IsNtfOn : {}", BoolText(on)));
    SendEvent(fmt::format("Notification:{}", on ? "NtfOn" : "NtfOff"));
}

// ---- switching ----

void NotificationManager::SetNotificationsEnabled(bool enabled) {
    QXLog::Debug(fmt::format("NotificationManager SetNotificationsEnabled : {}", BoolText(enabled)));
    LogNtfState();
    if (!ready) return;
    service->SetNotificationsEnabled(enabled);
    // Runs in both directions: switching off leaves nothing scheduled, and switching on clears the
    // old schedule before the task builds a new one.
    service->CancelAll();
    if (enabled) StartTask(SetNotification());
}

bool NotificationManager::IsNotificationsEnabled() const {
    // `ready` is set only from the service's own Initialize, so testing it first keeps an
    // unstarted service from being asked.
    return ready && service->AreNotificationsEnabled();
}

void NotificationManager::CancelAllNotifications() {
    if (ready && service->IsInitialized()) service->CancelAll();
}

std::string NotificationManager::GetNofictionText() const {
    std::string text;
    if (ntfSetting) text = ntfSetting().nofictionText;
    // The game's own text wins; a built-in one is drawn only when that is empty. If the list is
    // empty too, the result is an empty string and the index arithmetic below is not reached.
    if (text.empty() && !nofictionText.empty()) {
        const int count = static_cast<int>(nofictionText.size());
        const int pick = randomInt ? randomInt(count) : AdUtils::GetRandomInt(count);
        // `randomInt` can be replaced from outside, so its answer is forced into range: with five
        // texts a draw of 5 becomes 4 and -1 becomes 0.
        text = nofictionText[static_cast<std::size_t>(std::clamp(pick, 0, count - 1))];
    }
    QXLog::Debug("GetNofictionText:" + text);
    return text;
}

// ---- scheduling ----

LocalNotification NotificationManager::Make(int id, const UserData& userData) const {
    LocalNotification n;
    n.id = id;
    n.title = std::string(engine::Platform::PRODUCT_NAME);
    // The text is picked now, at scheduling time, so a repeating notification is handed over with
    // one fixed text.
    n.text = GetNofictionText();
    n.badgeNumber = 1;
    n.userData = userData;
    return n;
}

void NotificationManager::ScheduleOnce(std::int64_t seconds, const UserData& userData) {
    QXLog::Debug(fmt::format("SetOneTimeNotification : {}", seconds));
    // The delay doubles as the id: 24 hours gives id 86400 and a delay of 86400 seconds. Callers
    // must keep `seconds` within int range.
    service->ScheduleAfter(Make(static_cast<int>(seconds), userData), seconds);
}

void NotificationManager::SetOneTimeNotification(std::string_view timeSpan, const UserData& userData) {
    QXLog::Debug("NotificationManager SetOneTimeNotification");
    // An empty argument falls back to `notificationStr`. The copy stays alive for the whole loop,
    // as the pieces are views.
    const std::string span(timeSpan.empty() ? std::string_view(notificationStr) : timeSpan);
    for (std::string_view piece : AdUtils::Split(span, ',')) {
        const int hours = AdUtils::ParserInt(piece, -1);
        // Unreadable pieces are skipped; so are hours whose seconds an id cannot hold.
        if (AdUtils::ParserInt(piece, 0) != hours || hours < 0 || hours > 596523) continue;
        // Widened before multiplying. The largest accepted value, 596523 hours, gives 2147482800,
        // which still fits a 32-bit int id; one hour more would not.
        ScheduleOnce(static_cast<std::int64_t>(hours) * 3600, userData);
    }
}

void NotificationManager::SetRepeatNotification(std::string_view timeSpan, const UserData& userData) {
    QXLog::Debug("NotificationManager SetRepeatNotification");
    // Read once, so all hours in the list are worked out from the same day.
    const std::time_t current = now();
    if (timeSpan.empty()) {
        // Without a list the first reminder comes exactly one day from now, at the current time of
        // day.
        service->ScheduleRepeating(Make(1, userData), current + DAY_SECONDS, DAY_SECONDS);
        return;
    }
    QXLog::Debug("NotificationManager SetRepeatNotification timeSpan : " + std::string(timeSpan));
    int previous = 0;
    for (std::string_view piece : AdUtils::Split(timeSpan, ',')) {
        // An unreadable piece becomes 18, and 24 or more becomes midnight.
        int hour = AdUtils::ParserInt(piece, 18);
        if (hour >= 24) hour = 0;
        // Only neighbours are compared: "18,18,20" schedules 18 and 20.
        if (hour == previous) continue;
        std::tm local{};
        localtime_r(&current, &local);
        local.tm_hour = hour;
        local.tm_min = 0;
        local.tm_sec = 0;
        // -1 lets mktime decide whether summer time applies at the target hour; the flag from
        // localtime_r describes the current moment.
        local.tm_isdst = -1;
        const std::time_t today = std::mktime(&local);
        QXLog::Debug("SetRepeatNotification:" + LocalText(today));
        // One day later on the calendar, so a change of summer time keeps the hour.
        local.tm_mday += 1;
        // The mktime call above filled this in for today, so it is reset for tomorrow. An overrun
        // day is normalised too: January 32 becomes February 1.
        local.tm_isdst = -1;
        const std::time_t first = std::mktime(&local);
        // The first reminder is always on the next day: at 10:00 on Monday, hour 18 starts on
        // Tuesday at 18:00.
        service->ScheduleRepeating(Make(1, userData), first, DAY_SECONDS);
        previous = hour;
    }
}

void NotificationManager::TestSetOneTimeNotification(std::string_view /*timeSpan*/,
                                                     const UserData& userData) {
    QXLog::Debug("NotificationManager TestSetOneTimeNotification");
    // Ids and delays come out as 300, 600, 1200 and 1800 seconds.
    for (std::int64_t minutes : {5, 10, 20, 30}) ScheduleOnce(minutes * 60, userData);
}

void NotificationManager::TestSetRepeatNotification(std::string_view /*timeSpan*/, const UserData& userData) {
    QXLog::Debug("NotificationManager TestSetRepeatNotification");
    service->ScheduleRepeating(Make(1, userData), now() + 300, 300);
}

engine::Task NotificationManager::SetNotification() {
    alarmState = service->CanScheduleExactAlarms();
    QXLog::Debug(fmt::format("NotificationManager alarmState:{}", BoolText(alarmState)));
    if (!alarmState) co_return;
    while (AdConfig::Instance() == nullptr || !AdConfig::Instance()->ready) co_await engine::Seconds(0.1f);

    // Nothing is awaited between the loop's last check and this line, so the instance is present
    // and ready.
    const OptionMap opts = AdConfig::Instance()->GetOpts(CONFIG_KEY);
    // A missing "exe" means one-time reminders, not none.
    const int exe = AdConfig::GetOptAsInt(opts, "exe", MODE_ONE_TIME);
    if (exe == MODE_NONE) co_return;
    const std::string timespan = AdConfig::GetOptAsString(opts, "timespan", "");
    const std::string img = AdConfig::GetOptAsString(opts, "img", "");
    const std::string open = AdConfig::GetOptAsString(opts, "open", "");
    UserData userData;
    if (!img.empty()) {
        userData.emplace()["image_url"] = img;
        QXLog::Debug("SetLocalNotification image url: " + img);
    }
    if (!open.empty()) {
        // The image branch may already have made the map; a second emplace would throw away
        // "image_url".
        if (!userData) userData.emplace();
        (*userData)["open_url"] = open;
        QXLog::Debug("SetLocalNotification open url: " + open);
    }
    switch (exe) {
        case MODE_ONE_TIME:
            SetOneTimeNotification(timespan, userData);
            break;
        case MODE_DAILY:
            SetRepeatNotification(timespan, userData);
            break;
        case MODE_TEST_ONE_TIME:
            TestSetOneTimeNotification(timespan, userData);
            break;
        case MODE_TEST_REPEAT:
            TestSetRepeatNotification(timespan, userData);
            break;
        // An unknown mode schedules nothing but still reaches the ready message below, unlike
        // MODE_NONE, which leaves early.
        default:
            break;
    }
    InitFirebaseMessage(AdConfig::GetOptAsString(opts, "push_topic", ""));
    QXLog::IntegrationLog("Init...NotificationManager Ready");
}

void NotificationManager::InitFirebaseMessage(std::string_view /*pushTopic*/) {}

void NotificationManager::Update() {
    if (ready) service->Poll();
}

}  // namespace QX
