// SPDX-License-Identifier: MIT
#pragma once

// SolitaireAnalytics: the game's analytics events.
//   set-up            Init, SetDispatchers, LoadPlayRound / SavePlayRound
//   game moments      LevelStart, LevelReplay, LevelComplete (+ win milestones), first game
//   looks             theme / card back / card front unlocks and uses
//   play time         Update / Tick / SetInGameSeconds (duration milestones), pause
//   advertisements    AddShowAdTime
//   parameter maps    LevelStartParameters, LevelCompleteParameters

#include <memory>
#include <string>
#include <string_view>

#include "sdk/core/Singleton.h"
#include "data/AnalyticsDispatcher.h"
#include "data/GameMode.h"
#include "data/PlayRound.h"

namespace brimlow {

class JsonLineEventLog;

class SolitaireAnalytics : public QX::Singleton<SolitaireAnalytics> {
public:
    using Parameters = AnalyticsDispatcher::Parameters;
    static constexpr const char* ANALYTICS_INIT_MESSAGE = "MESSAGE_ANALYTICS_INIT";
    static constexpr const char* ANALYTICS_FILE = "analytics-events.jsonl";
    static constexpr const char* ATTRIBUTION_FILE = "attribution-events.jsonl";

    SolitaireAnalytics();
    ~SolitaireAnalytics() override;

    // The last of the start-up calls: ad count, play round, the dispatcher's ready message.
    void Init();
    // Borrowed; nullptr for either falls back to a JSON-lines file in the data folder.
    void SetDispatchers(AnalyticsDispatcher* analytics, AttributionTracker* attribution);

    void LevelStart(const Parameters& parameters);
    void LevelReplay(int lvCode);
    void LevelComplete(const Parameters& parameters);
    void FirstGameStart();
    void FirstGameComplete();
    void UseMagicWand();
    void ThemeStarUnLock(const std::string& id);
    void ThemeGameUnLock(const std::string& id);
    void CardbackUnlock(const std::string& id);
    void CardfrontUnlock(const std::string& id);
    void ThemeUse(const std::string& id);
    void CardbackUse(const std::string& id);
    void CardfrontUse(const std::string& id);
    // One more advertisement shown (install-wide); every 20th is reported.
    void AddShowAdTime();

    void LoadPlayRound();
    void SavePlayRound();
    // One more second of play; sends at most one duration milestone.
    void SetInGameSeconds();
    // Counts play time while not paused.
    void Tick(float deltaSeconds);
    void OnResume();

    void Update() override;
    void OnApplicationPause(bool paused) override;

    const PlayRound& GetPlayRound() const { return playRound; }
    int InGameSeconds() const { return inGameSeconds; }
    int ShowAdTime() const { return showAdTime; }
    bool IsPaused() const { return isPause; }

    // "Winnable_draw1", "Daily_draw3", ...
    static std::string ModeText(GameMode mode, bool draw3);
    static Parameters LevelStartParameters(GameMode mode, bool draw3, int levelCode, const std::string& theme,
                                           const std::string& cardback, const std::string& cardfront);
    // "time" is the seconds within the minute of the elapsed time, as the reports have always had it.
    static Parameters LevelCompleteParameters(int elapsedSeconds, GameMode mode, bool draw3, int levelCode);

private:
    AnalyticsDispatcher& Analytics();
    AttributionTracker& Attribution();
    void Send(const char* name, bool alsoToAttribution);
    void WinMilestones();

    PlayRound playRound;
    int inGameSeconds = 0;
    float timerFlag = 1.0f;
    bool isPause = false;
    int showAdTime = 0;
    bool duration_30m = false;
    bool duration_20m = false;
    bool duration_10m = false;
    bool duration_5m = false;
    bool subscribed = false;

    AnalyticsDispatcher* analytics = nullptr;
    AttributionTracker* attribution = nullptr;
    std::unique_ptr<JsonLineEventLog> localAnalytics;
    std::unique_ptr<JsonLineEventLog> localAttribution;
};

}  // namespace brimlow
