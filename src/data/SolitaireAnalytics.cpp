// SPDX-License-Identifier: MIT
#include "data/SolitaireAnalytics.h"

#include <fmt/format.h>

#include "sdk/core/Messenger.h"
#include "sdk/core/QXPrefs.h"
#include "data/AnalyticsKey.h"
#include "data/JsonLineEventLog.h"
#include "data/PlayerManager.h"
#include "data/PrefsKey.h"
#include "data/SaturatingAdd.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace brimlow {

using QX::QXPrefs;

namespace {

// Turns game moments into named events for an analytics dispatcher and, for some milestones, an
// attribution tracker as well. Both are reached through Analytics() and Attribution(), which
// prefer the borrowed objects and otherwise create a local log file on first use, placed by this
// function in the platform's data folder or, without an engine, under the bare file name. Counters
// for ads and the play round are loaded by Init and must be there before events change them.
// Update feeds frame time through Tick into the second counter that drives the duration
// milestones.
std::filesystem::path DataFile(const char* name) {
    if (engine::Engine* engine = engine::Engine::Current()) return engine->GetPlatform().DataDir() / name;
    return name;
}

}  // namespace

// Constructor and destructor are defined here because the unique_ptr members need the complete
// JsonLineEventLog, which the header only forward-declares.
SolitaireAnalytics::SolitaireAnalytics() = default;
SolitaireAnalytics::~SolitaireAnalytics() = default;

void SolitaireAnalytics::Init() {
    showAdTime = QXPrefs::GetInt(PrefsKey::Player_ShowAd, 0);
    LoadPlayRound();
    // The flag keeps a repeated Init from adding a second listener, while the ad count and play
    // round are still reloaded each time.
    if (!subscribed) {
        // The messenger has no removal and may outlive this instance: the handler looks the instance
        // up when it runs instead of keeping a pointer.
        subscribed = true;
        QX::Messenger::AddListener(ANALYTICS_INIT_MESSAGE, QX::Callback<>([] {
                                       if (SolitaireAnalytics* instance = Instance()) instance->OnResume();
                                   }));
    }
}

// The pointers are kept without ownership, so both objects must outlive their use here or be
// replaced by nullptr first.
void SolitaireAnalytics::SetDispatchers(AnalyticsDispatcher* analyticsDispatcher,
                                        AttributionTracker* attributionTracker) {
    analytics = analyticsDispatcher;
    attribution = attributionTracker;
}

AnalyticsDispatcher& SolitaireAnalytics::Analytics() {
    if (analytics != nullptr) return *analytics;
    // Created on first need and then kept, so a dispatcher set before the first event means no
    // local log is made, and going back to nullptr later reuses the one already made.
    if (!localAnalytics) localAnalytics = std::make_unique<JsonLineEventLog>(DataFile(ANALYTICS_FILE));
    return *localAnalytics;
}

AttributionTracker& SolitaireAnalytics::Attribution() {
    if (attribution != nullptr) return *attribution;
    if (!localAttribution) localAttribution = std::make_unique<JsonLineEventLog>(DataFile(ATTRIBUTION_FILE));
    return *localAttribution;
}

void SolitaireAnalytics::Send(const char* name, bool alsoToAttribution) {
    Analytics().OnEvent(name);
    if (alsoToAttribution) Attribution().TrackEvent(name);
}

void SolitaireAnalytics::LevelStart(const Parameters& parameters) {
    Analytics().OnEvent(AnalyticsKey::Level_Start, parameters);
    FirstGameStart();
    // Raised in memory only; the new count reaches the store with the next SavePlayRound, such as
    // the one in LevelComplete.
    playRound.gameStart = SaturatingAdd(playRound.gameStart, 1);
}

void SolitaireAnalytics::LevelReplay(int lvCode) {
    Analytics().OnEvent(AnalyticsKey::Level_Replay, std::to_string(lvCode));
    playRound.gameStart = SaturatingAdd(playRound.gameStart, 1);
}

void SolitaireAnalytics::LevelComplete(const Parameters& parameters) {
    Analytics().OnEvent(AnalyticsKey::Level_Complete, parameters);
    FirstGameComplete();
    playRound.gameComplete = SaturatingAdd(playRound.gameComplete, 1);
    SavePlayRound();
    // The milestones read the total from the player's statistics, which nothing here raises, so a
    // win counts towards them only if it was recorded before this call.
    WinMilestones();
}

void SolitaireAnalytics::WinMilestones() {
    const PlayerManager* player = PlayerManager::Instance();
    const int total = player ? player->GetStatisticsData().GetTotalWin() : 0;
    engine::Log::Debug(fmt::format("LevelComplete:{}", total));
    if (total <= 0) return;
    // Totals 5, 10, 15, 20, 25 and 30 each have their own event, and every tenth win also sends
    // the repeating one. So 5 sends one event, 30 sends both, 35 none and 40 only the repeating
    // one. A total of 0 has returned above, since 0 would pass both remainder tests.
    if (total <= 30 && total % 5 == 0) {
        const std::string name = fmt::format("Game_Complete_{}", total);
        Send(name.c_str(), true);
    }
    if (total % 10 == 0) Send(AnalyticsKey::Game_Complete_10_Each, true);
}

void SolitaireAnalytics::FirstGameStart() {
    if (!playRound.isNewPlayer || QXPrefs::GetBool(AnalyticsKey::First_Game_Start, false)) return;
    // The flag is saved before sending, so later calls stop at the test above and the event goes
    // out once per store.
    QXPrefs::SaveBool(AnalyticsKey::First_Game_Start, true);
    Send(AnalyticsKey::First_Game_Start, true);
}

void SolitaireAnalytics::FirstGameComplete() {
    // Needs the start flag, which is set only for a new player; an install that was not new when
    // its play round was made therefore reports neither first game event.
    if (!QXPrefs::GetBool(AnalyticsKey::First_Game_Start, false) ||
        QXPrefs::GetBool(AnalyticsKey::First_Game_Complete, false))
        return;
    QXPrefs::SaveBool(AnalyticsKey::First_Game_Complete, true);
    Send(AnalyticsKey::First_Game_Complete, true);
}

void SolitaireAnalytics::UseMagicWand() {
    Send(AnalyticsKey::UseMagicWand, false);
}

void SolitaireAnalytics::ThemeStarUnLock(const std::string& id) {
    Analytics().OnEvent(AnalyticsKey::ThemeStarUnlock, id);
}
void SolitaireAnalytics::ThemeGameUnLock(const std::string& id) {
    Analytics().OnEvent(AnalyticsKey::ThemeGameUnlock, id);
}
void SolitaireAnalytics::CardbackUnlock(const std::string& id) {
    Analytics().OnEvent(AnalyticsKey::CardbackUnlock, id);
}
void SolitaireAnalytics::CardfrontUnlock(const std::string& id) {
    Analytics().OnEvent(AnalyticsKey::CardfrontUnlock, id);
}
void SolitaireAnalytics::ThemeUse(const std::string& id) {
    Analytics().OnEvent(AnalyticsKey::ThemeUse, id);
}
void SolitaireAnalytics::CardbackUse(const std::string& id) {
    Analytics().OnEvent(AnalyticsKey::CardBackUse, id);
}
void SolitaireAnalytics::CardfrontUse(const std::string& id) {
    Analytics().OnEvent(AnalyticsKey::CardfrontUse, id);
}

void SolitaireAnalytics::AddShowAdTime() {
    showAdTime = SaturatingAdd(showAdTime, 1);
    QXPrefs::SaveInt(PrefsKey::Player_ShowAd, showAdTime);
    engine::Log::Debug(fmt::format("AddShowAdTime:{}", showAdTime));
    // Reports at 20, 40, 60 and so on. The count is install-wide because it resumes from the
    // stored value, and at the int maximum it stays at 2147483647, whose remainder is 7, so a
    // saturated counter does not report on every ad.
    if (showAdTime % 20 == 0) Send(AnalyticsKey::ShowAd_20_Each, true);
}

void SolitaireAnalytics::LoadPlayRound() {
    const std::string text = QXPrefs::GetString(PrefsKey::Player_PlayRound, "");
    if (!text.empty()) {
        if (auto stored = PlayRound::Parse(text)) {
            playRound = *stored;
            return;
        }
    }
    // Reached when nothing is stored or the text does not parse. The fresh round is saved at once,
    // so the play time test is made once and later starts read its result back. PlayerManager must
    // have its play time loaded by then; with no manager the test counts as true.
    const PlayerManager* player = PlayerManager::Instance();
    playRound = PlayRound::New(player == nullptr || player->PlayTime() < 2);
    SavePlayRound();
}

void SolitaireAnalytics::SavePlayRound() {
    QXPrefs::SaveString(PrefsKey::Player_PlayRound, playRound.ToJsonText());
}

void SolitaireAnalytics::SetInGameSeconds() {
    inGameSeconds += 1;
    // One call adds one second, so each threshold is met in turn: second 300 sends the 5 minute
    // event, 301 sends nothing because its flag is set, and 600 sends the next. The flags and the
    // seconds live in memory and are not reset here, so each milestone goes out at most once per
    // instance. Only the 20 and 30 minute events also go to attribution.
    if (inGameSeconds >= 1800 && !duration_30m) {
        duration_30m = true;
        Send(AnalyticsKey::Duration_30m, true);
    } else if (inGameSeconds >= 1200 && !duration_20m) {
        duration_20m = true;
        Send(AnalyticsKey::Duration_20m, true);
    } else if (inGameSeconds >= 600 && !duration_10m) {
        duration_10m = true;
        Send(AnalyticsKey::Duration_10m, false);
    } else if (inGameSeconds >= 300 && !duration_5m) {
        duration_5m = true;
        Send(AnalyticsKey::Duration_5m, false);
    }
}

void SolitaireAnalytics::Tick(float deltaSeconds) {
    // Returns before the timer is touched, so paused time is not counted and the part of a second
    // already gathered is kept.
    if (isPause) return;
    if (engine::CountSecond(timerFlag, deltaSeconds)) SetInGameSeconds();
}

void SolitaireAnalytics::Update() {
    Tick(GetEngine().GetClock().DeltaTime());
}

void SolitaireAnalytics::OnApplicationPause(bool paused) {
    isPause = paused;
    if (!paused) OnResume();
}

void SolitaireAnalytics::OnResume() {
    // Called for its side effect: with no dispatcher set, this creates the local event log if it
    // does not exist yet.
    Analytics();
}

std::string SolitaireAnalytics::ModeText(GameMode mode, bool draw3) {
    return fmt::format("{}_draw{}", GameModeName(mode), draw3 ? 3 : 1);
}

SolitaireAnalytics::Parameters SolitaireAnalytics::LevelStartParameters(GameMode mode, bool draw3,
                                                                        int levelCode,
                                                                        const std::string& theme,
                                                                        const std::string& cardback,
                                                                        const std::string& cardfront) {
    return {{"mode", ModeText(mode, draw3)},
            {"code", std::to_string(levelCode)},
            {"bg", theme},
            {"cardback", cardback},
            {"cardfront", cardfront}};
}

SolitaireAnalytics::Parameters SolitaireAnalytics::LevelCompleteParameters(int elapsedSeconds, GameMode mode,
                                                                           bool draw3, int levelCode) {
    // Only the remainder is reported: 125 seconds gives "5", the same as 65 seconds.
    const std::string time = std::to_string(elapsedSeconds % 60);
    const std::string modeText = ModeText(mode, draw3);
    engine::Log::Debug("level complete time:" + time + ",mode:" + modeText);
    return {{"time", time}, {"mode", modeText}, {"code", std::to_string(levelCode)}};
}

}  // namespace brimlow
