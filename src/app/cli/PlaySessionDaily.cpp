// SPDX-License-Identifier: MIT
// PlaySession: the daily calendar as the player sees it.
#include "app/cli/PlaySession.h"
#include "data/DailyCalendar.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "ui/screens/UIController.h"
#include "ui/screens/UIDaily.h"
#include "ui/screens/UIDailyDateItem.h"
#include "ui/screens/UIMedal.h"

namespace brimlow {

// {"op":"daily"}: the month the calendar shows (or last showed), the days that can be chosen, the
// crowned days, the selected day, whether the play button shows, the bar's days won and the
// three medals. A crown still flying onto its day lands first.
PlaySession::Json PlaySession::DailyView(const Json&) {
    UIDaily* daily = screens->uiDaily;
    if (daily == nullptr || daily->dailyItemList.empty())
        return {{"ok", false}, {"error", "the daily calendar has not been shown yet"}};
    const double frame = engine->Config().frameDelta;
    for (double t = 0; t < SETTLE_LIMIT && daily->IsCrownSequenceRunning(); t += frame) engine->StepFrames(1);
    SettleScreens();
    Json playable = Json::array();
    Json crowns = Json::array();
    for (const UIDailyDateItem* cell : daily->dailyItemList) {
        if (!cell->GetObject().IsActiveSelf()) continue;
        if (cell->IsClickAble()) playable.push_back(cell->dateTime.day);
        if (cell->IsDone()) crowns.push_back(cell->dateTime.day);
    }
    Json medals = Json::array();
    for (const UIMedal* medal : daily->medals) medals.push_back(medal != nullptr && medal->IsShown());
    const DailyCalendar::YearMonth month = daily->ShownMonth();
    const UIDailyDateItem* selected = daily->selectedDateItem;
    return {{"ok", true},
            {"open", daily->GetDialogActiveSelf()},
            {"month", DailyCalendar::IsoText({month.year, month.month, 1}).substr(0, 7)},
            {"playable", playable},
            {"crowns", crowns},
            {"selected", selected != nullptr ? Json(DailyCalendar::IsoText(selected->dateTime)) : Json(nullptr)},
            {"play", daily->playBtn != nullptr && daily->playBtn->GetObject().IsActiveSelf()},
            {"won", daily->medalDaysText != nullptr ? daily->medalDaysText->text : ""},
            {"medals", medals}};
}

}  // namespace brimlow
