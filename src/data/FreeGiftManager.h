// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>

#include "sdk/core/Singleton.h"

namespace brimlow {

// A time-limited free gift claimed by watching a rewarded video: whether an offer is open, its
// seconds left (wall clock, so it also runs out while paused) and the claims of the day and of
// the current game. The three callbacks are optional.
class FreeGiftManager : public QX::Singleton<FreeGiftManager> {
public:
    static constexpr int FreeGiftDaySceonds = 86400;
    static constexpr int FreeGiftPriority = 10;
    static constexpr int FreeGiftRemainTime = 60;
    static constexpr int FreeGiftMaxInRound = 1;
    static constexpr const char* Prefs_FreeGift_Show = "Prefs_FreeGift_Show";
    static constexpr const char* Prefs_FreeGfit_Priority = "Prefs_FreeGfit_Priority";
    static constexpr const char* Prefs_FreeGift_ShowTime = "Prefs_FreeGift_ShowTime";
    static constexpr const char* Prefs_FreeGift_ShowInRound = "Prefs_FreeGift_ShowInRound";
    static constexpr const char* Prefs_FreeGift_MaxReceive = "Prefs_FreeGift_MaxReceive";
    static constexpr const char* Prefs_FreeGift_RemainTime = "Prefs_FreeGift_RemainTime";

    // Loads the stored values, then checks the open offer against the clock.
    void Init();
    void CheckFreeGiftTime();
    // An offer is open and younger than 60 s, and a video can be shown; updates remainTime.
    bool IsValid();
    void ShowFreeGift();
    void StartFreeGiftTimer();
    void ReduceRemainTime(int value);
    void HideFreeGift();
    // The player claims the gift.
    void StartGiftVideo();
    bool IsShowFreeGift() const { return isShowFreeGift && remainTime > 0; }
    bool ShouldShowFreeGift() const { return false; }
    bool IsVideoReady() const { return isVideoReadyCallback ? isVideoReadyCallback() : false; }
    int GetGiftReceiveDayMax() const;
    int GetDefaultRemainTime() const { return FreeGiftRemainTime; }
    void OnShowGiftBtnCallback(bool show) const;
    void ResetGiftCountInRound();
    void OnPause(bool pause);
    // Writes the five stored values and flushes the store.
    void Save() const;

    void Update() override;

    bool IsOfferOpen() const { return isShowFreeGift; }
    int ShowPriority() const { return showPriority; }
    std::int64_t ShowTime() const { return showTime; }
    int GiftCountInRound() const { return giftCountInRound; }
    int GiftReceiveInDay() const { return giftReceiveInDay; }
    int RemainTime() const { return remainTime; }
    bool TimerRunning() const { return startTimer; }

    std::function<void(bool show)> showGiftBtnCallback;
    std::function<bool()> isVideoReadyCallback;
    std::function<void(int seconds)> setRemainTimeCallback;

private:
    void TellRemainTime() const;

    bool isShowFreeGift = false;
    int showPriority = 0;
    std::int64_t showTime = 0;
    int giftCountInRound = 0;
    int giftReceiveInDay = 0;
    bool startTimer = false;
    int remainTime = 0;
    float timer = 1;
};

}  // namespace brimlow
