// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ManagersFixture.h"
#include "data/PrefsKey.h"
#include "game/MsgType.h"

namespace brimlow {
namespace {

using datatest::LocalTime;
using ::testing::ElementsAre;

// Checks how the player and settings managers turn stored preferences into balances, win progress,
// day checks and settings, and how their setters write back. The tests either call setters and
// look at the store and at `posted`, or put raw values under the keys and call Init() again so
// that the running manager reads them. Time comes from `now`, which a test moves by hand. The
// player setters used here leave nothing unsaved, whereas the settings setters do, and Relaunch()
// makes that difference visible.
class PlayerManagerTest : public datatest::ManagersTest {};

TEST_F(PlayerManagerTest, FreshInstallDefaults) {
    EXPECT_EQ(Player().MagicCount(), 3);
    EXPECT_EQ(Player().Star(), 0);
    EXPECT_EQ(Player().Coin(), 0);
    EXPECT_EQ(Player().PlayTime(), 0);
    EXPECT_TRUE(Player().IsFirstPlay());
    EXPECT_EQ(Player().WinProgress(), 0);
    EXPECT_FALSE(Player().FirstWin());
    EXPECT_FALSE(Player().FirstStart());
    EXPECT_EQ(Settings().Theme(), "Theme01");
    EXPECT_EQ(Settings().Cardback(), "1");
    EXPECT_EQ(Settings().Cardfront(), "1");
    EXPECT_TRUE(Settings().Hint());
    EXPECT_TRUE(Settings().Sound());
    EXPECT_FALSE(Settings().Draw3());
    EXPECT_FALSE(Settings().LeftHand());
    EXPECT_TRUE(Settings().Notification());
    EXPECT_FALSE(Settings().MagicWand());
    EXPECT_FALSE(Settings().Language());
}

// The counter runs from 0 to 4: the fifth win returns true and takes it back to 0, and the sixth
// call stores 1 as the start of the next cycle.
TEST_F(PlayerManagerTest, FiveWinsCompleteOneCycle) {
    std::vector<bool> results;
    for (int i = 0; i < 5; ++i) results.push_back(Player().AddWinProgress());
    EXPECT_THAT(results, ElementsAre(false, false, false, false, true));
    EXPECT_EQ(Player().WinProgress(), 0);
    EXPECT_EQ(Prefs().GetInt("Player_WinProgress2", -1), 0);
    Player().AddWinProgress();
    EXPECT_EQ(Prefs().GetInt("Player_WinProgress2", -1), 1);
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
}

// Amounts are added to the balance and the sum stops at 0. Stars go 0 + 4 - 10 to 0, coins 5 - 2
// to 3, and magic from its default 3 to 2, then 2 - 5 to 0, then up to 2.
TEST_F(PlayerManagerTest, BalancesAddSignedAmountsAndNeverGoNegative) {
    Record({MsgType::UI_PlayerStarChanged});
    Player().SetStar(4, false);
    Player().SetStar(-10, false);
    EXPECT_EQ(Player().Star(), 0);
    EXPECT_TRUE(posted.empty());
    // The second argument decides whether the change is announced. Coins share the star message,
    // so one listener hears of both.
    Player().SetCoin(5, true);
    EXPECT_THAT(posted, ElementsAre(MsgType::UI_PlayerStarChanged));
    Player().SetCoin(-2, false);
    EXPECT_EQ(Player().Coin(), 3);
    Player().SetMagicCount(-1);
    EXPECT_TRUE(Player().CanUseMagic());
    Player().SetMagicCount(-5);
    EXPECT_EQ(Player().MagicCount(), 0);
    EXPECT_FALSE(Player().CanUseMagic());
    Player().SetMagicCount(2);
    Player().SavePlayTime();
    // Nothing may be left pending here, as the relaunch below reads only what was flushed.
    EXPECT_FALSE(Prefs().HasUnsavedChanges());

    Relaunch();
    EXPECT_EQ(Player().Star(), 0);
    EXPECT_EQ(Player().Coin(), 3);
    EXPECT_EQ(Player().MagicCount(), 2);
    EXPECT_EQ(Player().PlayTime(), 1);
}

// Init() replaces a value outside its range by 0, not by the nearest bound: a win progress of 9
// becomes 0, although 4 is the highest valid count. The largest int is a valid coin balance and is
// kept.
TEST_F(PlayerManagerTest, StoredBalancesOutsideTheirRangeAreRepaired) {
    Prefs().SetInt(PrefsKey::Player_Star, -7);
    Prefs().SetInt(PrefsKey::Player_Coin, 2147483647);
    Prefs().SetInt(PrefsKey::Player_WinProgress, 9);
    Prefs().SetInt(PrefsKey::Player_Magic_Count, -1);
    Player().Init();
    EXPECT_EQ(Player().Star(), 0);
    EXPECT_EQ(Player().MagicCount(), 0);
    EXPECT_EQ(Player().WinProgress(), 0);
    // Adding 10 to the largest int must stop there; a plain int sum would overflow.
    Player().SetCoin(10, false);
    EXPECT_EQ(Player().Coin(), 2147483647);
}

// The tip needs three things at once: a play count above 0, a last login on an earlier calendar
// day, and no score for today. 23:59 the evening before is only 12 hours and 1 minute before noon,
// yet it counts as yesterday.
TEST_F(PlayerManagerTest, DailyTipOncePerDayForReturningPlayers) {
    struct Case {
        const char* name;
        int playTime;
        std::time_t lastLogin;
        bool todaySolved;
        bool expected;
    };
    const std::time_t today = LocalTime(2024, 7, 5, 12);
    const Case cases[] = {
        {"never offered, returning player", 1, 0, false, true},
        {"never played", 0, 0, false, false},
        {"offered earlier today", 3, LocalTime(2024, 7, 5, 0, 5), false, false},
        {"offered yesterday", 3, LocalTime(2024, 7, 4, 23, 59), false, true},
        {"today already solved", 3, 0, true, false},
    };
    for (const Case& c : cases) {
        // Clears the values and month records of the previous case, so that a solved day cannot
        // leak into the next one.
        Prefs().DeleteAll();
        Prefs().SetInt(PrefsKey::Player_PlayTime, c.playTime);
        Prefs().SetInt(PrefsKey::Player_LoginTime, static_cast<int>(c.lastLogin));
        Player().Init();
        if (c.todaySolved) Player().GetDaily().SetTodayScore(2024, 7, 5, 900);
        now = today;
        EXPECT_EQ(Player().CheckShowDailyTip(), c.expected) << c.name;
    }
}

TEST_F(PlayerManagerTest, NewDayStartsAtLocalMidnight) {
    // A stored play count rules out the refusal for new players, so the tip's answers below depend
    // on the day alone.
    Prefs().SetInt(PrefsKey::Player_PlayTime, 2);
    Player().Init();
    now = LocalTime(2024, 7, 5, 23, 59);
    Player().SetLastLoginTime();
    EXPECT_EQ(Prefs().GetInt(PrefsKey::Player_LoginTime), static_cast<int>(now));
    EXPECT_FALSE(Player().IsNewDay());
    EXPECT_FALSE(Player().CheckShowDailyTip());
    now = LocalTime(2024, 7, 6, 0, 0);
    EXPECT_TRUE(Player().IsNewDay());
    EXPECT_TRUE(Player().CheckShowDailyTip());
    // The daily tip's check looked at the month and so created its record.
    EXPECT_TRUE(Prefs().HasKey("2024_7"));
}

// The stored login is an instant; which day it belongs to is worked out anew with the zone in
// force at the time of the check.
TEST_F(PlayerManagerTest, NewDayFollowsTheDeviceTimeZone) {
    // 23:30 in New York is already the next day in Berlin: a traveller's day follows the device.
    datatest::SetTimeZone(datatest::TZ_NEW_YORK);
    now = LocalTime(2024, 7, 5, 23, 30);
    Player().SetLastLoginTime();
    // 23:50 in New York, which is 05:50 in Berlin; the login at 23:30 was 05:30 there.
    now += 20 * 60;
    EXPECT_FALSE(Player().IsNewDay());
    datatest::SetTimeZone(datatest::TZ_BERLIN);
    EXPECT_FALSE(Player().IsNewDay());  // both instants fall on 6 July in Berlin
    now += 60 * 60;
    datatest::SetTimeZone(datatest::TZ_NEW_YORK);
    EXPECT_TRUE(Player().IsNewDay());  // 00:50 on 6 July in New York
}

class SettingManagerTest : public datatest::ManagersTest {};

TEST_F(SettingManagerTest, SettersStoreWithoutFlushAndAnnounce) {
    Record({MsgType::UI_SettingHint, MsgType::Game_LeftHandLayout, MsgType::UI_SettingLanguage,
            MsgType::UI_SettingTheme, MsgType::UI_SettingCardback, MsgType::UI_SettingCardfront,
            MsgType::UI_MagicSettingChanged});
    struct Case {
        const char* name;
        std::function<void()> set;
        const char* key;
        std::function<bool()> stored;
        std::vector<std::string_view> messages;
    };
    // The fallback -1 keeps a missing key from passing as 0. Key and value are captured by copy
    // because the returned check runs after this call has ended.
    auto intIs = [this](const char* key, int v) {
        return [this, key, v] { return Prefs().GetInt(key, -1) == v; };
    };
    auto textIs = [this](const char* key, std::string v) {
        return [this, key, v] { return Prefs().GetString(key) == v; };
    };
    const Case cases[] = {
        {"hint",
         [this] { Settings().SetHint(false); },
         PrefsKey::Setting_Hint,
         intIs(PrefsKey::Setting_Hint, 0),
         {MsgType::UI_SettingHint}},
        {"sound",
         [this] { Settings().SetSound(false); },
         PrefsKey::Setting_Sound,
         intIs(PrefsKey::Setting_Sound, 0),
         {}},
        {"draw3",
         [this] { Settings().SetDraw3(true); },
         PrefsKey::Setting_Draw3,
         intIs(PrefsKey::Setting_Draw3, 1),
         {}},
        {"left hand",
         [this] { Settings().SetLeftHand(true); },
         PrefsKey::Setting_LeftHand,
         intIs(PrefsKey::Setting_LeftHand, 1),
         {MsgType::Game_LeftHandLayout}},
        {"language",
         [this] { Settings().SetLanguage("German"); },
         PrefsKey::Setting_Language,
         textIs(PrefsKey::Setting_Language, "German"),
         {MsgType::UI_SettingLanguage}},
        {"theme",
         [this] { Settings().SetTheme("Theme01"); },
         PrefsKey::Setting_Theme,
         textIs(PrefsKey::Setting_Theme, "Theme01"),
         {MsgType::UI_SettingTheme}},
        {"card back",
         [this] { Settings().SetCardback("4"); },
         PrefsKey::Setting_Cardback,
         textIs(PrefsKey::Setting_Cardback, "4"),
         {MsgType::UI_SettingCardback}},
        {"card front",
         [this] { Settings().SetCardfront("2"); },
         PrefsKey::Setting_Cardfront,
         textIs(PrefsKey::Setting_Cardfront, "2"),
         {MsgType::UI_SettingCardfront}},
        {"notifications",
         [this] { Settings().SetNotification(false); },
         PrefsKey::Setting_Ntf,
         intIs(PrefsKey::Setting_Ntf, 0),
         {}},
        {"magic wand",
         [this] { Settings().SetMagicWand(true); },
         PrefsKey::Setting_MagicWand,
         intIs(PrefsKey::Setting_MagicWand, 1),
         {MsgType::UI_MagicSettingChanged}},
    };
    for (const Case& c : cases) {
        posted.clear();
        c.set();
        EXPECT_TRUE(c.stored()) << c.name;
        // No row saves, so this stays true from the first one on; a setter that flushed would turn
        // it false.
        EXPECT_TRUE(Prefs().HasUnsavedChanges()) << c.name;
        EXPECT_EQ(posted, std::vector<std::string>(c.messages.begin(), c.messages.end())) << c.name;
    }
    // Re-choosing the current theme still reports it, as the setter always does.
    EXPECT_THAT(analytics.events, ElementsAre("ThemeUse=Theme01", "CardBackUse=4", "CardfrontUse=2"));

    // Not flushed: a kill now loses them all.
    Relaunch();
    // False was set but never flushed, so the new managers fall back to the default.
    EXPECT_TRUE(Settings().Hint());
    EXPECT_FALSE(Settings().Language());
    EXPECT_EQ(Settings().Cardback(), "1");
}

TEST_F(SettingManagerTest, BooleansReadTrueOnlyWhenStoredAsOne) {
    Prefs().SetInt(PrefsKey::Setting_Draw3, 2);
    // Hint defaults to true, so reading false shows that 7 was taken as a stored value and not as
    // a missing one.
    Prefs().SetInt(PrefsKey::Setting_Hint, 7);
    Prefs().SetString(PrefsKey::Setting_Sound, "1");
    Settings().Init();
    EXPECT_FALSE(Settings().Draw3());
    EXPECT_FALSE(Settings().Hint());
    EXPECT_TRUE(Settings().Sound());  // a text under the key reads as absent: the default
}

}  // namespace
}  // namespace brimlow
