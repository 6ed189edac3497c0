// SPDX-License-Identifier: MIT
// UIDaily: showing and closing, the month shown and its cells, the selection, the bar and its
// medals, and the crown sequence after a daily win.
#include "ui/screens/UIDaily.h"

#include <fmt/format.h>

#include <algorithm>

#include "control/AdsFacade.h"
#include "control/Control.h"
#include "control/KlondikeManager.h"
#include "data/DailyData.h"
#include "data/DataClock.h"
#include "data/PlayerManager.h"
#include "data/SettingManager.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "sdk/core/QXLog.h"
#include "sdk/core/QXPrefs.h"
#include "ui/screens/LocalizedText.h"
#include "ui/screens/UIController.h"
#include "ui/screens/UIDailyDateItem.h"
#include "ui/screens/UIMedal.h"

namespace brimlow {

namespace {

// The days won that earn the first two medals; the third takes every day of the month.
constexpr int MEDAL_DAYS[] = {10, 20};

}  // namespace

// Reads the clock anew on each call, so a screen left open past midnight works with the new date
// at its next redraw.
LocalDate UIDaily::Today() {
    return Calendar::DateOf(DataClock::Now());
}

void UIDaily::Bind() {
    if (bound) return;
    bound = true;
    const std::pair<engine::Button*, void (UIDaily::*)()> buttons[] = {
        {closeBtn, &UIDaily::OnCloseClick},     {preMonthBtn, &UIDaily::OnPreBtnClick},
        {nextMonthBtn, &UIDaily::OnNextBtnClick}, {playBtn, &UIDaily::OnPlayBtnClick},
        {guideBtn, &UIDaily::OnGuideBtnClick},
    };
    for (const auto& [button, handler] : buttons)
        if (button != nullptr) button->AddListener([this, h = handler] { (this->*h)(); });
}

// --- showing and closing ---

void UIDaily::BeforeShow() {
    UIMyDialog::BeforeShow();
    // Hides the game behind the calendar; AfterClose brings it back.
    if (UIController* screens = UIController::Instance()) screens->ShowGame(false, false);
    // The cells must exist before ShowDaily fills them, further down.
    InitCalendarItem();
    PlayerManager* player = PlayerManager::Instance();
    // Fetched again at each opening. When it is null the calendar still works, with no day shown
    // as won.
    dailyData = player != nullptr ? &player->GetDaily() : nullptr;
    // The crown goes to its day: that day's month is the one to show.
    if (udDaily && udDaily->showCrownAnim && dailyData != nullptr) {
        const DailyCalendar::YearMonth won = DailyCalendar::MonthOf(Calendar::DateOf(udDaily->date));
        if (DailyCalendar::IsShownMonth(won, Today())) {
            // ShowDaily reads the month from these two fields, so writing them here is enough to
            // steer it to the month of the win.
            dailyData->showingYear = won.year;
            dailyData->showingMonth = won.month;
        }
    }
    ShowDaily();
    if (!udDaily || !udDaily->showCrownAnim) return;
    // Until the sequence brings them: the new crown, the medal it earned, and the selection.
    const LocalDate won = Calendar::DateOf(udDaily->date);
    // ShowDaily has just drawn the month as it stands, new win included. The crown is taken off
    // again so that CrownSequence can put it on once the clip has ended.
    if (UIDailyDateItem* cell = CellOf(won)) cell->SetDone(false);
    for (int i = 0; i < MEDALS && ShownMonth() == DailyCalendar::MonthOf(won); ++i)
        if (ShouldDoMedalAnim(i) && medals[static_cast<size_t>(i)] != nullptr)
            medals[static_cast<size_t>(i)]->ShowMedal(false);
    // Only the highlight goes: selectedDateItem keeps its cell until the sequence redraws the
    // month and selects afresh.
    if (selectedDateItem != nullptr) selectedDateItem->SetSelectd(false);
}

void UIDaily::AfterShow() {
    UIMyDialog::AfterShow();
    const bool guideSeen = QX::QXPrefs::GetBool(SHOW_DAILY_GUIDE, false);
    // The guide opens by itself only while its flag is unset and no crown has been won. In every
    // other case the crown sequence gets its turn, and ends at once if there is no new crown.
    if (guideSeen || (dailyData != nullptr && dailyData->TotalCrown() > 0)) {
        ShowGetCrownAnim();
        return;
    }
    EventManager::PostMessage(MsgType::UI_ShowDailyGuide);
    QX::QXPrefs::SaveBool(SHOW_DAILY_GUIDE, true);
}

void UIDaily::OnCloseClick() {
    EventManager::PostMessageData(MsgType::UI_ShowBottomState, true);
    UIController::CloseDialog(this, true);
}

void UIDaily::OnPlayBtnClick() {
    // Only noted here: the game is started in AfterClose, when the calendar is gone and the game
    // is shown again.
    startDailyPlay = true;
    UIController::CloseDialog(this, true);
}

void UIDaily::OnGuideBtnClick() {
    EventManager::PostMessage(MsgType::UI_ShowDailyGuide);
}

void UIDaily::AfterClose() {
    UIMyDialog::AfterClose();
    if (UIController* screens = UIController::Instance()) screens->ShowGame(true, false);
    if (startDailyPlay) {
        DailyPlay();
        // Cleared so that a later close by the close button doesn't start a game.
        startDailyPlay = false;
    }
    const SettingManager* settings = SettingManager::Instance();
    // Passes the player's notification setting on to the ads at every close, whichever button
    // caused it.
    if (KlondikeManager* game = KlondikeManager::Instance(); game != nullptr && settings != nullptr)
        game->Ads().SetNotificationsEnabled(settings->Notification());
}

void UIDaily::DailyPlay() {
    if (selectedDateItem == nullptr) return;
    GameStart start = Control::StartNow(GameMode::Daily);
    // The game is dealt for the selected day, which may lie before today.
    start.dateTime = DailyCalendar::Noon(selectedDateItem->dateTime);
    EventManager::PostMessageData(MsgType::Game_NewGame, start);
}

// --- the cells and the month shown ---

void UIDaily::InitCalendarItem() {
    if (loadCalendarItem || calendarTrans == nullptr) return;
    loadCalendarItem = true;
    // ShowMonthCalendar takes a cell's index as its place in the grid, so the children must stand
    // in reading order, row by row.
    calendarItemList = calendarTrans->Children();
    for (engine::Object* slot : calendarItemList) {
        QX::QXLog::Debug(slot->name);
        UIDailyDateItem* cell = UIDailyDateItem::Create(*slot);
        if (cell == nullptr) continue;
        cell->tapCallback = [this](UIDailyDateItem& tapped) { OnDateItemClick(tapped); };
        dailyItemList.push_back(cell);
    }
    QX::QXLog::Debug("calendarItemList : " + std::to_string(calendarItemList.size()));
}

void UIDaily::ShowDaily() {
    const LocalDate today = Today();
    // A zero year or month means that no month has been remembered yet.
    if (dailyData != nullptr && dailyData->showingYear != 0 && dailyData->showingMonth != 0) {
        const DailyCalendar::YearMonth remembered{dailyData->showingYear, dailyData->showingMonth};
        // A month remembered from before a change of month may no longer be played.
        if (DailyCalendar::IsShownMonth(remembered, today)) {
            // The next arrow works only on the previous month, as there is nothing to show after
            // the current one.
            SetNextBtnActive(remembered != DailyCalendar::MonthOf(today));
            ShowMonthCalendar(remembered.year, remembered.month);
            return;
        }
    }
    OnNextBtnClick();
}

void UIDaily::OnNextBtnClick() {
    SetNextBtnActive(false);
    const LocalDate today = Today();
    // Goes straight to today's month instead of adding one, since only two months can be shown.
    ShowMonthCalendar(today.year, today.month);
}

void UIDaily::OnPreBtnClick() {
    SetNextBtnActive(true);
    // Counted from today's month and not from the shown one, so repeated calls never go back
    // further than one month.
    const DailyCalendar::YearMonth previous = DailyCalendar::PreviousMonth(DailyCalendar::MonthOf(Today()));
    ShowMonthCalendar(previous.year, previous.month);
}

// True stands for the previous month being shown, false for the current one. Exactly one arrow is
// usable at a time, and each has one picture for the usable state and one for the other.
void UIDaily::SetNextBtnActive(bool active) {
    if (nextMonthBtn != nullptr) nextMonthBtn->interactable = active;
    if (preMonthBtn != nullptr) preMonthBtn->interactable = !active;
    if (nextImageNomal != nullptr) nextImageNomal->SetActive(active);
    if (nextImageNone != nullptr) nextImageNone->SetActive(!active);
    if (preImageNomal != nullptr) preImageNomal->SetActive(!active);
    if (preImageNone != nullptr) preImageNone->SetActive(active);
}

void UIDaily::ShowMonthCalendar(int year, int month) {
    // The cells are reused for every month, so the old selection would point at a cell that now
    // shows another date.
    selectedDateItem = nullptr;
    if (dailyData != nullptr) {
        dailyData->showingYear = year;
        dailyData->showingMonth = month;
    }
    SetMonthTitle({year, month, 1});
    const LocalDate today = Today();
    const DailyCalendar::MonthLayout layout = DailyCalendar::Layout({year, month}, today);
    for (int e = 0; e < static_cast<int>(dailyItemList.size()) && e < DailyCalendar::CELLS; ++e) {
        UIDailyDateItem* cell = dailyItemList[static_cast<size_t>(e)];
        // With first 3 and 30 days, cells 3 to 32 carry dates and the others are hidden.
        if (e < layout.first || e >= layout.first + layout.days) {
            cell->Show(false);
            continue;
        }
        // With first 3, cell 3 is the 1st and cell 10 is the 8th (10 - 3 + 1).
        const LocalDate date{year, month, e - layout.first + 1};
        cell->Show(true);
        const int score = dailyData != nullptr ? dailyData->GetScore(year, month, date.day) : 0;
        // Has to come before the selection: it clears the cell's highlight and settles whether the
        // button can be pressed, which SetSelectedDateItem checks to turn future days away.
        cell->SetDate(date, score > 0, e > layout.last);
        // Every unsolved day that can be played in turn: the latest one stays selected.
        if (score <= 0) SetSelectedDateItem(cell);
    }
    // Stays null when layout.last falls outside the cells; both steps below are then skipped.
    UIDailyDateItem* last = layout.last >= 0 && layout.last < static_cast<int>(dailyItemList.size())
                                ? dailyItemList[static_cast<size_t>(layout.last)]
                                : nullptr;
    const bool todayUnsolved = dailyData == nullptr || !dailyData->Solved(today.year, today.month, today.day);
    if (last != nullptr && DailyCalendar::MonthOf(today) == DailyCalendar::YearMonth{year, month} && todayUnsolved &&
        !last->IsSelected())
        last->SetSelectd(true);
    // Reached when no unsolved day could be selected, for example with every playable day won. The
    // last playable day is taken, and its play button is hidden if it is solved.
    if (selectedDateItem == nullptr && last != nullptr) SetSelectedDateItem(last);
    UpdateMetalBar(year, month);
}

void UIDaily::SetMonthTitle(const LocalDate& date) {
    if (monthTitleText != nullptr) {
        // The key is M and the month's number, M3 for March.
        monthTitleText->text = LocalizedText::Localize(fmt::format("M{}", date.month));
        monthTitleText->language = LocalizedText::LanguageCode();
    }
    if (yearText != nullptr) yearText->text = std::to_string(date.year);
}

DailyCalendar::YearMonth UIDaily::ShownMonth() const {
    if (dailyData == nullptr) return {};
    return {dailyData->showingYear, dailyData->showingMonth};
}

UIDailyDateItem* UIDaily::CellOf(const LocalDate& date) const {
    if (ShownMonth() != DailyCalendar::MonthOf(date)) return nullptr;
    // Hidden cells keep the date they last showed, so they are passed over.
    for (UIDailyDateItem* cell : dailyItemList)
        if (cell->GetObject().IsActiveSelf() && cell->dateTime == date) return cell;
    return nullptr;
}

// --- the selection ---

void UIDaily::OnDateItemClick(UIDailyDateItem& cell) {
    const LocalDate& d = cell.dateTime;
    QX::QXLog::Debug(fmt::format("OnDateItemClick : {}/{}/{}", d.month, d.day, d.year));
    SetSelectedDateItem(&cell);
}

void UIDaily::SetSelectedDateItem(UIDailyDateItem* cell) {
    if (cell == nullptr || !cell->IsClickAble()) return;
    // The old highlight goes before the new one comes, so tapping the selected cell again leaves
    // it lit.
    if (selectedDateItem != nullptr) selectedDateItem->SetSelectd(false);
    selectedDateItem = cell;
    cell->SetSelectd(true);
    UpdateStatisticsInfo(cell->dateTime);
}

void UIDaily::UpdateStatisticsInfo(const LocalDate& date) {
    const bool solved = dailyData != nullptr && dailyData->Solved(date.year, date.month, date.day);
    // A solved day can be selected but not played again.
    if (playBtn != nullptr) playBtn->GetObject().SetActive(!solved);
}

// --- the bar and its medals ---

void UIDaily::UpdateMetalBar(int year, int month) {
    const int won = dailyData != nullptr ? dailyData->GetCompleteCount(year, month) : 0;
    const int days = Calendar::DaysInMonth(year, month);
    // 12 days won out of 30 give 0.4. The check on days avoids a division by zero.
    medalValue = days > 0 ? std::clamp(static_cast<float>(won) / static_cast<float>(days), 0.f, 1.f) : 0;
    if (medalSlider != nullptr) {
        medalSlider->Transform().anchorMax.x = medalValue;
        medalSlider->SetActive(won > 0);
    }
    if (medalDaysText != nullptr) medalDaysText->text = fmt::format("{}/{}", won, days);
    // A month of 30 days needs 10, 20 and 30; with 12 won, only the first medal shows.
    const int needed[MEDALS] = {MEDAL_DAYS[0], MEDAL_DAYS[1], days};
    for (int i = 0; i < MEDALS; ++i) {
        if (engine::Text* caption = medalCaptions[static_cast<size_t>(i)]) caption->text = std::to_string(needed[i]);
        UIMedal* medal = medals[static_cast<size_t>(i)];
        if (medal == nullptr) continue;
        medal->ShowMedal(won >= needed[i]);
        // Each medal sits where its count of days lies on the bar.
        engine::RectTransform& t = medal->GetObject().Transform();
        // Equal anchors pin the medal to one point: in a month of 30 days at about 0.33, 0.67 and
        // 1.
        t.anchorMin.x = t.anchorMax.x = days > 0 ? static_cast<float>(needed[i]) / static_cast<float>(days) : 1;
    }
}

// --- the crown sequence ---

bool UIDaily::ShouldDoMedalAnim(int index) const {
    return udDaily && udDaily->showMedalAnim && udDaily->showMedalIndex == index;
}

void UIDaily::ShowGetCrownAnim() {
    if (!udDaily) return;
    QX::QXLog::Debug("udDaily.showCrownAnim");
    // The handle is kept so that IsCrownSequenceRunning can ask after the task.
    crownTask = StartTask(CrownSequence());
}

void UIDaily::ShowDailyItemCrown(const LocalDate& date) {
    if (UIDailyDateItem* cell = CellOf(date)) cell->SetDone(true);
}

void UIDaily::PlaceCrownFx(const LocalDate& date) {
    if (crownFx == nullptr) return;
    engine::RectTransform& t = crownFx->Transform();
    // Starts in the middle of its parent and stays there when the day has no cell in the shown
    // month.
    t.anchorMin = t.anchorMax = {0.5f, 0.5f};
    t.anchoredPosition = {0, 0};
    if (const UIDailyDateItem* cell = CellOf(date)) {
        const engine::Rect r = engine::Canvas::ScreenRect(cell->GetObject());
        // Aims at the middle of the cell: one at x 100 and 60 wide gives 130, then converted from
        // screen to canvas coordinates.
        t.anchoredPosition = engine::Canvas::ScreenToCanvas({r.x + r.w / 2, r.y + r.h / 2}, Obj());
    }
}

engine::Task UIDaily::CrownSequence() {
    if (!udDaily || !udDaily->showCrownAnim) co_return;
    // Cleared before the first wait, so opening the screen again doesn't replay the sequence.
    // showMedalAnim stays set, but it is only looked at behind this flag.
    udDaily->showCrownAnim = false;
    const LocalDate date = Calendar::DateOf(udDaily->date);
    if (getCrownAnim != nullptr) {
        PlaceCrownFx(date);
        if (crownFx != nullptr) crownFx->SetActive(true);
        getCrownAnim->SetEnabled(true);
        getCrownAnim->Play(CROWN_CLIP);
        getCrownAnim->Rewind();
        // Waits frame by frame until the clip reaches its end. The other two conditions end the
        // wait if the animator is stopped or moves to another state, which would otherwise hold up
        // the crown for good.
        while (getCrownAnim->IsPlaying() && getCrownAnim->CurrentState() == CROWN_CLIP &&
               getCrownAnim->NormalizedTime() < 1)
            co_await engine::NextFrame();
        if (crownFx != nullptr) crownFx->SetActive(false);
    }
    ShowDailyItemCrown(date);
    co_await engine::Seconds(0.1f);
    // Read after the waits, because the player may have changed the month meanwhile; the redraw
    // keeps the month on screen and brings back the selection and the bar.
    const DailyCalendar::YearMonth shown = ShownMonth();
    ShowMonthCalendar(shown.year, shown.month);
    // The medal the win earned arrives last, on the month it belongs to.
    if (shown != DailyCalendar::MonthOf(date)) co_return;
    for (int i = 0; i < MEDALS; ++i) {
        UIMedal* medal = medals[static_cast<size_t>(i)];
        if (medal == nullptr || !ShouldDoMedalAnim(i)) continue;
        medal->ShowMedal(true);
        medal->PlayGetMedalAnim();
    }
}

}  // namespace brimlow
