// SPDX-License-Identifier: MIT
#include "data/FreeGiftManager.h"

#include <algorithm>
#include <string>

#include "sdk/core/QXPrefs.h"
#include "data/Calendar.h"
#include "data/DataClock.h"
#include "data/DataGameOpts.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace brimlow {

// Runs one gift offer at a time: ShowFreeGift() opens it, StartFreeGiftTimer() starts the
// countdown, and expiry, a claim or a failed check closes it. Init() and each resume judge the
// stored offer by its opening time, so closing the game does not stop the clock. The button and
// the seconds display follow through callbacks, and the state reaches the store only through
// Save(), which OnPause(true) calls.
void FreeGiftManager::Init() {
    isShowFreeGift = QX::QXPrefs::GetBool(Prefs_FreeGift_Show, false);
    showPriority = QX::QXPrefs::GetInt(Prefs_FreeGfit_Priority, 0);
    // Stored as an int; a negative value is damage and reads as "never".
    showTime = std::max(0, QX::QXPrefs::GetInt(Prefs_FreeGift_ShowTime, 0));
    giftCountInRound = QX::QXPrefs::GetInt(Prefs_FreeGift_ShowInRound, 0);
    giftReceiveInDay = QX::QXPrefs::GetInt(Prefs_FreeGift_MaxReceive, 0);
    CheckFreeGiftTime();
}

void FreeGiftManager::CheckFreeGiftTime() {
    // IsValid() also refreshes remainTime, so the seconds are current before the button callback
    // runs.
    if (IsValid()) {
        OnShowGiftBtnCallback(true);
    } else {
        startTimer = false;
        remainTime = 0;
        isShowFreeGift = false;
        OnShowGiftBtnCallback(false);
    }
    // 0 means that no offer was ever opened, so there is no day to compare with.
    if (showTime != 0) {
        const LocalDate shown = Calendar::DateOf(static_cast<std::time_t>(showTime));
        const LocalDate today = Calendar::DateOf(DataClock::Now());
        // Calendar dates count, not 24 hours: an offer opened at 23:59 and checked at 00:01 is one
        // day old and clears the claims.
        if (Calendar::DaysBetween(shown, today) >= 1) {
            giftReceiveInDay = 0;
            engine::Log::Debug("Reset giftReceiveInDay ok : " + std::to_string(giftReceiveInDay));
        }
    }
}

bool FreeGiftManager::IsValid() {
    if (!isShowFreeGift) return false;
    const std::int64_t past = static_cast<std::int64_t>(DataClock::Now()) - showTime;
    engine::Log::Debug("past : " + std::to_string(past));
    // At exactly 60 s the offer is over, so a valid one has at least 1 s left: opened 45 s ago, it
    // gets 60 - 45 = 15.
    if (past >= FreeGiftRemainTime) return false;
    // An offer without a ready video counts as invalid too, and CheckFreeGiftTime() then closes it
    // for good.
    if (!IsVideoReady()) return false;
    // A clock set back before the offer opened does not lengthen it.
    remainTime = static_cast<int>(FreeGiftRemainTime - std::max<std::int64_t>(0, past));
    engine::Log::Debug("update remainTime : " + std::to_string(remainTime));
    return true;
}

// Only sets the state: the timer is not started, the button callback is not called, and the round
// and day limits are left to the caller.
void FreeGiftManager::ShowFreeGift() {
    showPriority = FreeGiftPriority;
    remainTime = FreeGiftRemainTime;
    showTime = static_cast<std::int64_t>(DataClock::Now());
    isShowFreeGift = true;
    giftCountInRound += 1;
}

void FreeGiftManager::StartFreeGiftTimer() {
    startTimer = true;
    TellRemainTime();
}

// The countdown follows the engine's frame time; a resume recomputes remainTime from the wall
// clock while the offer is valid, which removes any drift.
void FreeGiftManager::Update() {
    if (!startTimer) return;
    if (engine::CountSecond(timer, GetEngine().GetClock().DeltaTime())) ReduceRemainTime(1);
}

void FreeGiftManager::ReduceRemainTime(int value) {
    // Clamped so that the test for 0 below also catches a step larger than the rest: 3 s less 5
    // gives 0 and closes the offer.
    remainTime = std::max(0, remainTime - value);
    TellRemainTime();
    if (remainTime == 0) HideFreeGift();
}

// showTime is kept, because the day reset in CheckFreeGiftTime() still measures from it.
void FreeGiftManager::HideFreeGift() {
    startTimer = false;
    remainTime = 0;
    isShowFreeGift = false;
    OnShowGiftBtnCallback(false);
}

void FreeGiftManager::StartGiftVideo() {
    remainTime = 0;
    // The claim is counted when the video starts, without waiting for its end.
    giftReceiveInDay += 1;
    startTimer = false;
    isShowFreeGift = false;
    OnShowGiftBtnCallback(false);
    engine::Log::Debug("StartGiftVideo : " + std::to_string(giftReceiveInDay));
}

int FreeGiftManager::GetGiftReceiveDayMax() const {
    const DataGameOpts* opts = DataGameOpts::Instance();
    const int value = opts != nullptr ? opts->giftMaxReceiveDay : DataGameOpts::DefaultGiftMaxReceiveDay;
    engine::Log::Debug("GetGiftReceiveDayMax : " + std::to_string(value));
    return value;
}

void FreeGiftManager::OnShowGiftBtnCallback(bool show) const {
    if (showGiftBtnCallback) showGiftBtnCallback(show);
}

void FreeGiftManager::ResetGiftCountInRound() {
    giftCountInRound = 0;
    engine::Log::Debug("ResetGiftCountInRound : " + std::to_string(giftCountInRound));
}

void FreeGiftManager::OnPause(bool pause) {
    if (pause) {
        // The resume check does not set startTimer itself; the countdown goes on only after
        // another StartFreeGiftTimer().
        startTimer = false;
        Save();
    } else {
        CheckFreeGiftTime();
    }
}

// remainTime is not stored, since IsValid() derives it from showTime.
void FreeGiftManager::Save() const {
    QX::QXPrefs::SetBool(Prefs_FreeGift_Show, isShowFreeGift);
    QX::QXPrefs::SetInt(Prefs_FreeGfit_Priority, showPriority);
    QX::QXPrefs::SetInt(Prefs_FreeGift_ShowTime, static_cast<int>(showTime));
    QX::QXPrefs::SetInt(Prefs_FreeGift_ShowInRound, giftCountInRound);
    QX::QXPrefs::SetInt(Prefs_FreeGift_MaxReceive, giftReceiveInDay);
    QX::QXPrefs::Save();
}

void FreeGiftManager::TellRemainTime() const {
    if (setRemainTimeCallback) setRemainTimeCallback(remainTime);
}

}  // namespace brimlow
