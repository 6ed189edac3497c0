// SPDX-License-Identifier: MIT
#pragma once

// The screens' scene (ScreensFixture) with the wall clock pinned to 15 March 2024, noon, Berlin
// time, and helpers for the daily calendar and the theme screen.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "ScreensFixture.h"
#include "control/AdsFacade.h"
#include "data/DailyCalendar.h"
#include "data/DataClock.h"
#include "data/PlayerManager.h"
#include "ui/screens/UIDaily.h"
#include "ui/screens/UIGuide.h"
#include "ui/screens/UIDailyDateItem.h"
#include "ui/screens/UITheme.h"

namespace screenstest {

// Counts what the screens ask of the ad facade.
class RecordingAds : public brimlow::AdsFacade {
public:
    void Init(engine::Object*) override {}
    void SetNotificationsEnabled(bool on) override { notifications.push_back(on); }
    std::vector<bool> notifications;
};

class Screens2Test : public ScreensTest {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        oldTz = tz != nullptr ? std::optional<std::string>(tz) : std::nullopt;
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
        now = brimlow::DailyCalendar::Noon({2024, 3, 15});
        brimlow::DataClock::Set([this] { return now; });
        ScreensTest::SetUp();
        Wire();
    }

    // A new install: the scene made again on an emptied data folder.
    void Relaunch() {
        engine.reset();
        game.reset();
        for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry);
        posted.clear();
        Launch();
        Wire();
    }

    // What a test listens to on each new scene.
    virtual void Wire() {
        manager->SetAds(&ads);
        for (std::string_view name : {"UI_ShowDailyGuide", "UI_ShowBottomState"})
            engine->GetMessages().AddListener(name, [this](const engine::Message& m) { posted.push_back(m.name); });
    }

    void TearDown() override {
        ScreensTest::TearDown();
        brimlow::DataClock::Set(nullptr);
        if (oldTz)
            ::setenv("TZ", oldTz->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    brimlow::PlayerManager& Player() const { return *brimlow::PlayerManager::Instance(); }
    brimlow::DailyData& Daily() const { return Player().GetDaily(); }
    brimlow::UIDaily& DailyScreen() const { return *screens->uiDaily; }
    brimlow::UITheme& ThemeScreen() const { return *screens->uiTheme; }

    // Wins recorded as the result screen records them.
    brimlow::UDDaily Win(const brimlow::LocalDate& day, int score = 1000) {
        return Daily().RecordWin(brimlow::DailyCalendar::Noon(day), score);
    }

    // The daily guide that a first opening brings up is closed again, so the calendar is on top.
    void OpenDaily(std::optional<brimlow::UDDaily> data = std::nullopt) {
        screens->ShowDaily(data);
        Settle();
        if (screens->uiDailyGuide != nullptr && screens->uiDailyGuide->GetDialogActiveSelf()) {
            screens->Close(screens->uiDailyGuide, false);
            Settle();
        }
    }

    // The calendar's cell of the day in the shown month.
    brimlow::UIDailyDateItem* Cell(int day) const {
        const brimlow::DailyCalendar::YearMonth m = DailyScreen().ShownMonth();
        return DailyScreen().CellOf({m.year, m.month, day});
    }

    RecordingAds ads;
    std::time_t now = 0;
    std::optional<std::string> oldTz;
};

}  // namespace screenstest
