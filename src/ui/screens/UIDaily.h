// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "data/Calendar.h"
#include "data/DailyCalendar.h"
#include "data/UDDaily.h"
#include "engine/Task.h"
#include "ui/framework/UIMyDialog.h"

namespace engine {
class Animator;
class Button;
class Object;
class Text;
}  // namespace engine

namespace brimlow {

class DailyData;
class UIDailyDateItem;
class UIMedal;

// The daily challenge screen: the calendar of the current or the previous month with a crown on
// every day won, the month's bar of days won and its three medals (10 days, 20 days, every day),
// and the play button for the selected day. After a daily win it plays the crown's arrival on
// that day, then the medal the win earned.
class UIDaily : public UIMyDialog {
public:
    static constexpr std::string_view TEMPLATE = "UIDaily";
    static constexpr std::string_view Anim_CollectCrown = "CollectCrown";
    static constexpr std::string_view Anim_CollectMedal = "CollectMedalLv{0}";
    // The crown's arrival, played on getCrownAnim.
    static constexpr std::string_view CROWN_CLIP = "UIDaily_collectcrown";
    // Stored once the guide was shown on a first opening.
    static constexpr std::string_view SHOW_DAILY_GUIDE = "ShowDailyGuide";
    static constexpr int MEDALS = 3;

    engine::Button* closeBtn = nullptr;
    engine::Button* nextMonthBtn = nullptr;
    engine::Button* preMonthBtn = nullptr;
    engine::Button* playBtn = nullptr;
    engine::Button* guideBtn = nullptr;
    // Its children are the cell slots, 6 rows of 7 days from Sunday.
    engine::Object* calendarTrans = nullptr;
    engine::Object* nextImageNomal = nullptr;
    engine::Object* nextImageNone = nullptr;
    engine::Object* preImageNomal = nullptr;
    engine::Object* preImageNone = nullptr;
    engine::Text* monthTitleText = nullptr;
    engine::Text* yearText = nullptr;
    // The bar's fill, as wide as the month's share of days won.
    engine::Object* medalSlider = nullptr;
    engine::Text* medalDaysText = nullptr;
    // Where the medals sit along the bar (10 days, 20 days, every day).
    std::array<UIMedal*, MEDALS> medals{};
    // Under each medal, the days it takes.
    std::array<engine::Text*, MEDALS> medalCaptions{};
    engine::Animator* getCrownAnim = nullptr;
    // The crown that flies in; placed over the day before the clip plays.
    engine::Object* crownFx = nullptr;

    std::vector<engine::Object*> calendarItemList;
    std::vector<UIDailyDateItem*> dailyItemList;
    DailyData* dailyData = nullptr;
    bool loadCalendarItem = false;
    UIDailyDateItem* selectedDateItem = nullptr;
    bool startDailyPlay = false;
    std::optional<UDDaily> udDaily;

    void Start() override { Bind(); }
    // Binds the buttons (once).
    void Bind();

    void OnCloseClick();
    void OnPlayBtnClick();
    void OnGuideBtnClick();
    void OnNextBtnClick();
    void OnPreBtnClick();
    void OnDateItemClick(UIDailyDateItem& cell);
    void SetSelectedDateItem(UIDailyDateItem* cell);
    void UpdateStatisticsInfo(const LocalDate& date);
    void SetNextBtnActive(bool active);
    void ShowDaily();
    void ShowMonthCalendar(int year, int month);
    void SetMonthTitle(const LocalDate& date);
    void UpdateMetalBar(int year, int month);
    void ShowGetCrownAnim();
    void ShowDailyItemCrown(const LocalDate& date);
    bool ShouldDoMedalAnim(int index) const;
    void DailyPlay();
    void InitCalendarItem();

    // The shown month's share of days won, as the bar shows it.
    float MedalValue() const { return medalValue; }
    DailyCalendar::YearMonth ShownMonth() const;
    // The cell showing the date in the shown month; null when it shows another month.
    UIDailyDateItem* CellOf(const LocalDate& date) const;
    bool IsCrownSequenceRunning() const { return IsTaskRunning(crownTask); }

protected:
    void BeforeShow() override;
    void AfterShow() override;
    void AfterClose() override;

private:
    engine::Task CrownSequence();
    static LocalDate Today();
    void PlaceCrownFx(const LocalDate& date);

    bool bound = false;
    float medalValue = 0;
    engine::TaskHandle crownTask;
};

}  // namespace brimlow
