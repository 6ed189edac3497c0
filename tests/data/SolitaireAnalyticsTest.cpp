// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "ManagersFixture.h"
#include "sdk/core/Messenger.h"
#include "data/JsonLineEventLog.h"
#include "data/PrefsKey.h"
#include "engine/Platform.h"
#include "support/LogCapture.h"

namespace brimlow {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SolitaireAnalyticsTest : public datatest::ManagersTest {
protected:
    // Records a win in the statistics and then reports it. The order matters because the
    // milestones depend on the number of wins, and this win has to be counted in it.
    void Win() {
        Player().GetStatisticsData().Set(DrawMode::One, true, 100, 1000, 100);
        Analytics().LevelComplete(
            SolitaireAnalytics::LevelCompleteParameters(100, GameMode::Random, false, 99999));
    }
};

TEST_F(SolitaireAnalyticsTest, ParameterMapsOfTheLevelEvents) {
    EXPECT_EQ(SolitaireAnalytics::ModeText(GameMode::Random, false), "Random_draw1");
    EXPECT_EQ(SolitaireAnalytics::ModeText(GameMode::Winnable, true), "Winnable_draw3");
    EXPECT_EQ(SolitaireAnalytics::ModeText(GameMode::Daily, false), "Daily_draw1");
    // The parameters are all text, so the numeric level code 1207 is expected as a string.
    const auto start =
        SolitaireAnalytics::LevelStartParameters(GameMode::Winnable, false, 1207, "Theme03", "2", "1");
    EXPECT_EQ(start, (SolitaireAnalytics::Parameters{{"mode", "Winnable_draw1"},
                                                     {"code", "1207"},
                                                     {"bg", "Theme03"},
                                                     {"cardback", "2"},
                                                     {"cardfront", "1"}}));
    // The reported time is the seconds within the minute: 125 s reports 5.
    const auto complete = SolitaireAnalytics::LevelCompleteParameters(125, GameMode::Daily, true, 99999);
    EXPECT_EQ(complete,
              (SolitaireAnalytics::Parameters{{"time", "5"}, {"mode", "Daily_draw3"}, {"code", "99999"}}));
}

TEST_F(SolitaireAnalyticsTest, FreshInstallFirstDealAndFirstWin) {
    EXPECT_TRUE(Analytics().GetPlayRound().isNewPlayer);
    Analytics().LevelStart({{"mode", "Winnable_draw1"}});
    // The ordinary level event comes before the first-game event, and only the latter also goes to
    // attribution.
    EXPECT_THAT(analytics.events, ElementsAre("Level_Start{mode=Winnable_draw1}", "First_Game_Start"));
    EXPECT_THAT(analytics.tracked, ElementsAre("First_Game_Start"));
    // The flag that stops a repeat is stored under the event's own name; WinMilestones uses such a
    // flag to keep First_Game_Complete from being sent.
    EXPECT_TRUE(Prefs().GetInt("First_Game_Start") == 1);
    analytics.Clear();
    Win();
    // The win lasts 100 seconds, which is reported as 100 - 60 = 40. The keys appear in
    // alphabetical order, not in the order the level code names them.
    EXPECT_THAT(analytics.events,
                ElementsAre("Level_Complete{code=99999,mode=Random_draw1,time=40}", "First_Game_Complete"));
    EXPECT_THAT(analytics.tracked, ElementsAre("First_Game_Complete"));
    EXPECT_EQ(Analytics().GetPlayRound().gameStart, 1);
    EXPECT_EQ(Analytics().GetPlayRound().gameComplete, 1);

    // Each is sent once per install.
    Relaunch();
    Analytics().LevelStart({});
    Win();
    // This counts on the recorder being empty after a relaunch, so anything found here would be a
    // repeat of a first-game event.
    EXPECT_THAT(analytics.tracked, IsEmpty());
    EXPECT_EQ(Analytics().GetPlayRound().gameComplete, 2);
    EXPECT_EQ(Analytics().GetPlayRound().gameStart, 2);  // the deal before the stored win, and this one
}

// With the play round record gone, the player's status has to come from the stored play time. A
// count of 2 marks an existing player, who gets no first-game events even though neither has been
// sent before.
TEST_F(SolitaireAnalyticsTest, APlayerWithGamesBeforeTheRecordIsNotNew) {
    Prefs().DeleteKey(PrefsKey::Player_PlayRound);
    Prefs().SetInt(PrefsKey::Player_PlayTime, 2);
    Prefs().Save();
    Relaunch();
    EXPECT_FALSE(Analytics().GetPlayRound().isNewPlayer);
    Analytics().LevelStart({});
    Win();
    EXPECT_THAT(analytics.tracked, IsEmpty());
}

TEST_F(SolitaireAnalyticsTest, WinMilestones) {
    // The totals are cumulative, so the rows have to be in ascending order: the loop can add wins
    // but not take them away.
    struct Case {
        int totalAfterWin;
        std::vector<std::string> tracked;
    };
    // Wins 5, 10, 25 and 30 have an event of their own, and wins 10, 30 and 40 also show the
    // repeating one for every tenth win. So 30 sends two events, 40 only the repeating one, and 35
    // none.
    const Case cases[] = {
        {1, {}},
        {5, {"Game_Complete_5"}},
        {10, {"Game_Complete_10", "Game_Complete_10_Each"}},
        {25, {"Game_Complete_25"}},
        {30, {"Game_Complete_30", "Game_Complete_10_Each"}},
        {35, {}},
        {40, {"Game_Complete_10_Each"}},
        {41, {}},
    };
    // Keep the first-game events out of the way.
    Prefs().SetInt("First_Game_Complete", 1);
    int total = 0;
    for (const Case& c : cases) {
        // Fills up to one win short of the row's total. Going from 1 to 5 adds three wins here,
        // and Win then makes the fifth. These use draw three while Win uses draw one, so the
        // milestones have to count both modes together.
        while (total < c.totalAfterWin - 1) {
            Player().GetStatisticsData().Set(DrawMode::Three, true, 1, 1, 1);
            ++total;
        }
        // Drops whatever was recorded before, so that the row sees only the events of its own win.
        analytics.Clear();
        Win();
        ++total;
        EXPECT_EQ(analytics.tracked, c.tracked) << c.totalAfterWin;
        // The first event is the Level_Complete that each win sends; the rest are the milestones,
        // expected in both receivers in the same order.
        std::vector<std::string> sent(analytics.events.begin() + 1, analytics.events.end());
        EXPECT_EQ(sent, c.tracked) << c.totalAfterWin;
    }
}

TEST_F(SolitaireAnalyticsTest, PlayTimeMilestonesCountOnlyUnpausedSeconds) {
    // Quarter-second frames add up exactly.
    auto play = [this](int seconds) {
        // 0.25 is a power of two and has an exact binary form, so 1196 frames make exactly 299
        // seconds. A step such as 0.1 would build up rounding errors and could miss a limit by one
        // frame.
        for (int frame = 0; frame < seconds * 4; ++frame) Analytics().Tick(0.25f);
    };
    // One second short of the five-minute limit of 300 seconds.
    play(299);
    EXPECT_THAT(analytics.events, IsEmpty());
    play(301);
    EXPECT_EQ(Analytics().InGameSeconds(), 600);
    EXPECT_THAT(analytics.events, ElementsAre("Duration_5m", "Duration_10m"));
    // The limits of 5 and 10 minutes go only to analytics; those of 20 and 30 minutes, checked
    // below, go to attribution as well.
    EXPECT_THAT(analytics.tracked, IsEmpty());

    Analytics().OnApplicationPause(true);
    // Without the pause, these 3000 seconds would pass both the 20-minute and the 30-minute limit.
    play(3000);
    EXPECT_EQ(Analytics().InGameSeconds(), 600);
    Analytics().OnApplicationPause(false);
    // Counting resumes at 600 seconds, so this ends exactly at 1800, the 30-minute limit.
    play(1200);
    EXPECT_THAT(analytics.events, ElementsAre("Duration_5m", "Duration_10m", "Duration_20m", "Duration_30m"));
    EXPECT_THAT(analytics.tracked, ElementsAre("Duration_20m", "Duration_30m"));
}

TEST_F(SolitaireAnalyticsTest, TheEngineDrivesThePlayClock) {
    engine->RunFor(3.5);
    // A range is accepted because the engine, not the test, decides how the 3.5 seconds are
    // divided into frames.
    EXPECT_GE(Analytics().InGameSeconds(), 2);
    EXPECT_LE(Analytics().InGameSeconds(), 4);
    engine->Pause(true);
    // Read after the pause has begun, so the comparison covers only time that passes while paused.
    const int counted = Analytics().InGameSeconds();
    engine->RunFor(5.0);
    EXPECT_EQ(Analytics().InGameSeconds(), counted);
    engine->Pause(false);
}

TEST_F(SolitaireAnalyticsTest, EveryTwentiethAdvertisementIsReported) {
    for (int i = 0; i < 19; ++i) Analytics().AddShowAdTime();
    EXPECT_THAT(analytics.tracked, IsEmpty());
    Analytics().AddShowAdTime();
    EXPECT_THAT(analytics.tracked, ElementsAre("ShowAd_20_Each"));
    Analytics().AddShowAdTime();
    EXPECT_THAT(analytics.tracked, ElementsAre("ShowAd_20_Each"));
    // The count is flushed as it changes; otherwise the relaunch below would lose it.
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
    Relaunch();
    EXPECT_EQ(Analytics().ShowAdTime(), 21);
    // The stored 21 and these 19 make 40, the next multiple of twenty. Starting again from zero
    // would stop at 19 and send nothing.
    for (int i = 0; i < 19; ++i) Analytics().AddShowAdTime();
    EXPECT_THAT(analytics.tracked, ElementsAre("ShowAd_20_Each"));
}

TEST_F(SolitaireAnalyticsTest, LookEventsCarryTheirId) {
    Analytics().UseMagicWand();
    Analytics().ThemeStarUnLock("Theme03");
    Analytics().ThemeGameUnLock("Theme05");
    Analytics().CardbackUnlock("4");
    Analytics().CardfrontUnlock("2");
    Analytics().LevelReplay(1207);
    EXPECT_THAT(analytics.events,
                ElementsAre("UseMagicWand", "ThemeStarUnlock=Theme03", "ThemeGameUnlock=Theme05",
                            "CardbackUnlock=4", "CardfrontUnlock=2", "Level_Replay=1207"));
    EXPECT_THAT(analytics.tracked, IsEmpty());
}

TEST_F(SolitaireAnalyticsTest, WithoutADispatcherEventsGoToJsonLinesInTheDataFolder) {
    // With neither receiver set, both kinds of event are expected in files, one for analytics and
    // one for attribution.
    Analytics().SetDispatchers(nullptr, nullptr);
    Analytics().ThemeUse("Theme02");
    Analytics().AddShowAdTime();
    // Together with the call above this makes 20 advertisements, which is just enough for one
    // report.
    for (int i = 0; i < 19; ++i) Analytics().AddShowAdTime();
    // The events above come before this message and the files are read only after it, so the test
    // also holds if events are kept back until then.
    QX::Messenger::Broadcast(SolitaireAnalytics::ANALYTICS_INIT_MESSAGE);

    const auto dir = engine->GetPlatform().DataDir();
    std::ifstream events(dir / SolitaireAnalytics::ANALYTICS_FILE);
    std::string line;
    ASSERT_TRUE(std::getline(events, line));
    EXPECT_EQ(line, R"({"time":)" + std::to_string(now) + R"(,"event":"ThemeUse","value":"Theme02"})");
    ASSERT_TRUE(std::getline(events, line));
    EXPECT_EQ(line, R"({"time":)" + std::to_string(now) + R"(,"event":"ShowAd_20_Each"})");
    // Only the two events may be in the file: the other 19 advertisements leave no line.
    EXPECT_FALSE(std::getline(events, line));
    std::ifstream tracked(dir / SolitaireAnalytics::ATTRIBUTION_FILE);
    ASSERT_TRUE(std::getline(tracked, line));
    EXPECT_EQ(line, R"({"time":)" + std::to_string(now) + R"(,"event":"ShowAd_20_Each"})");
}

TEST(JsonLineEventLogTest, AnUnwritableFileDropsTheEventWithAWarning) {
    // The capture has to be in place before the first event, or the warnings would not be counted.
    testsupport::LogCapture log;
    const std::filesystem::path file = "/nonexistent-folder/for/sure/events.jsonl";
    JsonLineEventLog events(file);
    events.OnEvent("Level_Start", AnalyticsDispatcher::Parameters{{"mode", "Random_draw1"}});
    events.TrackEvent("First_Game_Start");
    // Both calls are expected to warn, so a first failure does not silence the next one.
    EXPECT_EQ(log.Count("analytics: cannot append to " + file.string()), 2);
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace brimlow
