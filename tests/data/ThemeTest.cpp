// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "ManagersFixture.h"
#include "sdk/core/QXPrefs.h"
#include "data/PlayerManager.h"
#include "data/PrefsKey.h"
#include "data/SettingManager.h"
#include "data/SolitaireAnalytics.h"
#include "data/ThemeManager.h"
#include "game/MsgType.h"

namespace brimlow {
namespace {

using datatest::LocalTime;
using ::testing::ElementsAre;

// Covers the catalogues of themes, card backs and card fronts: how their lines are parsed, which
// entries a player owns at first, how a choice is stored and announced, and how entries are won or
// bought. The ThemeTest cases work on managers from a shared fixture, where Record names the
// message types to collect in posted, and analytics.events lists the reported events as
// name=value. Relaunch starts the managers anew, which separates what reached the store from what
// was only in memory. A test that changes settings directly must save before it relaunches.
TEST(ThemeDataTest, CatalogueLinesByPosition) {
    const std::string text =
        "id,sort,res,isLock,star\n"
        "B,2,bg_b,1,30\r\n"
        "\n"
        "A,1,bg_a,0,0\n"
        "short,3,bg_s\n"
        "C,x,bg_c,y,z\n"
        "D,2,bg_d,2,0,extra\n";
    // Of the lines after the header, the empty one and the one with three fields are dropped,
    // which leaves four. Carriage returns and a sixth field are tolerated. The list is ordered by
    // the sort number, and text that is not a number counts as 0, so C comes before A.
    const auto list = ThemeData::LoadCatalogue(text);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].id, "C");  // sort 0: the unparsable number
    EXPECT_EQ(list[0].isLock, 0);
    EXPECT_EQ(list[0].star, 0);
    EXPECT_EQ(list[1].id, "A");
    // B and D both have sort number 2 and may come in either order, so they are compared as a set
    // and B is then looked up by its id.
    std::set<std::string> equalSort = {list[2].id, list[3].id};
    EXPECT_EQ(equalSort, (std::set<std::string>{"B", "D"}));
    const ThemeData& b = list[2].id == "B" ? list[2] : list[3];
    EXPECT_EQ(b.res, "bg_b");
    EXPECT_EQ(b.isLock, ThemeData::Star);
    EXPECT_EQ(b.star, 30);
    EXPECT_TRUE(ThemeData::LoadCatalogue("").empty());
    EXPECT_TRUE(ThemeData::LoadCatalogue("id,sort,res,isLock,star").empty());
}

class ThemeTest : public datatest::ManagersTest {};

TEST_F(ThemeTest, ShippedCataloguesHoldTheDefaultsAndEveryUnlockKind) {
    const auto& themes = Themes().GetThemeDatas();
    const auto& backs = Themes().GetCardbacks();
    const auto& fronts = Themes().GetCardfronts();
    ASSERT_GE(themes.size(), 8u);
    ASSERT_GE(backs.size(), 6u);
    ASSERT_EQ(fronts.size(), 3u);

    std::set<int> themeKinds;
    std::set<std::string> ids;
    for (const ThemeData& t : themes) {
        themeKinds.insert(t.isLock);
        // insert reports false for an id that is already in the set, which exposes duplicates.
        EXPECT_TRUE(ids.insert(t.id).second) << "duplicate " << t.id;
        EXPECT_TRUE(std::regex_match(t.res, std::regex("bg_[a-z_]+"))) << t.res;
        // Comparing the two conditions checks both directions: a theme unlocked by stars needs a
        // price above 0, and a theme of another kind must not have one.
        EXPECT_EQ(t.star > 0, t.isLock == ThemeData::Star) << t.id;
    }
    EXPECT_EQ(themeKinds, (std::set<int>{ThemeData::Free, ThemeData::Star, ThemeData::GameWin}));
    // The lookup result is dereferenced on the next line, so the test has to stop here if the
    // default theme is missing.
    ASSERT_TRUE(Themes().GetThemeData("Theme01"));
    EXPECT_EQ(Themes().GetThemeData("Theme01")->isLock, ThemeData::Free);

    // Card backs and card fronts follow the same rule: id "1" is the free default and the rest are
    // sold for coins. For them the star field holds the price in coins.
    for (const auto* list : {&backs, &fronts}) {
        for (const ThemeData& d : *list) {
            EXPECT_TRUE(std::regex_match(d.res, std::regex("card(back|front)_0[1-9]"))) << d.res;
            if (d.id == "1") {
                EXPECT_EQ(d.isLock, ThemeData::Free);
            } else {
                EXPECT_EQ(d.isLock, ThemeData::Coin) << d.id;
                EXPECT_GT(d.star, 0) << d.id;
            }
        }
    }
    EXPECT_EQ(fronts[0].id, "1");
    EXPECT_EQ(fronts[1].id, "2");
    EXPECT_EQ(fronts[2].id, "3");
}

// Start-up creates this record and flushes it. Ownership covers just the free entries, and none of
// them appears among the new ids, so the player sees no mark for things that were there from the
// start.
TEST_F(ThemeTest, FirstStartOwnsExactlyTheFreeEntriesNoneMarkedNew) {
    EXPECT_EQ(
        Prefs().GetString(PrefsKey::Player_Theme),
        R"({"themeIds":["Theme01","Theme02"],"newThemeIds":[],"cardfrontIds":["1"],"cardbackIds":["1"],)"
        R"("lastWinGetDate":0})");
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
    EXPECT_EQ(Themes().GetTheme(), "Theme01");
    EXPECT_EQ(Themes().GetCardback(), "1");
    EXPECT_EQ(Themes().GetCardfront(), "1");
    // The setting holds the id "1", while the image name comes from the catalogue entry with that
    // id.
    EXPECT_EQ(Themes().GetSettingCardbackImage(), "cardback_01");
    EXPECT_EQ(Themes().GetThemeData()->res, "bg_felt_green");
}

TEST_F(ThemeTest, AStartWithoutCataloguesStoresNoEmptyRecord) {
    // The fixture has already completed a first start, so its record is deleted, and the deletion
    // saved, before the restart.
    Prefs().DeleteAll();
    Prefs().Save();
    Restart();
    Analytics().SetDispatchers(&analytics, &analytics);
    Settings().Init();
    // The managers are initialised by hand here because this start has to pass missing catalogues.
    Themes().Init(std::nullopt, std::nullopt, std::nullopt);
    Player().Init();
    EXPECT_TRUE(Player().GetUserTheme().themeIds.empty());
    EXPECT_FALSE(Prefs().HasKey(PrefsKey::Player_Theme));
    // Once the catalogues are there again, the free entries are owned as on a first start.
    Relaunch();
    EXPECT_THAT(Player().GetUserTheme().themeIds, ElementsAre("Theme01", "Theme02"));
    EXPECT_THAT(Player().GetUserTheme().cardbackIds, ElementsAre("1"));
}

TEST_F(ThemeTest, ChoosingTheCurrentThemeAgainDoesNothing) {
    // Both message types are recorded, so an announcement of either kind would show up in posted.
    Record({MsgType::UI_NewThemeChanged, MsgType::UI_SettingTheme});
    Themes().SetTheme("Theme01");
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
}

TEST_F(ThemeTest, ChoosingANewThemeClearsItsMarkBeforeTheSettingChanges) {
    // The second argument marks the theme as new. The save comes before Record, so only what
    // SetTheme does is collected.
    Player().GetUserTheme().AddTheme("Theme05", true);
    Player().SaveUserTheme();
    Record({MsgType::UI_NewThemeChanged, MsgType::UI_SettingTheme});
    Themes().SetTheme("Theme05");
    // ElementsAre also checks the order. The mark is announced as cleared first, so a listener
    // that reacts to the theme setting no longer finds the theme marked as new.
    EXPECT_THAT(posted, ElementsAre(MsgType::UI_NewThemeChanged, MsgType::UI_SettingTheme));
    EXPECT_FALSE(Player().GetUserTheme().IsNewTheme("Theme05"));
    EXPECT_EQ(Settings().Theme(), "Theme05");
    EXPECT_EQ(Themes().GetTheme(), "Theme05");
    EXPECT_THAT(analytics.events, ElementsAre("ThemeUse=Theme05"));
    // The test does not save, so SetTheme must have stored the cleared mark itself for it to
    // survive this.
    Relaunch();
    EXPECT_FALSE(Player().GetUserTheme().IsNewTheme("Theme05"));
    EXPECT_TRUE(Player().GetUserTheme().ContainTheme("Theme05"));
}

// An unknown id leaves the current choice in place, and a lookup returns an empty result instead
// of some default entry.
TEST_F(ThemeTest, UnknownIdsAreIgnoredBySettersAndLookups) {
    Themes().SetTheme("NoSuchTheme");
    Themes().SetCardback("99");
    Themes().SetCardfront("front");
    EXPECT_EQ(Settings().Theme(), "Theme01");
    EXPECT_EQ(Settings().Cardback(), "1");
    EXPECT_EQ(Settings().Cardfront(), "1");
    EXPECT_FALSE(Themes().GetCardbackImage("99"));
    EXPECT_FALSE(Themes().GetCardfrontData("front"));
}

TEST_F(ThemeTest, CardfrontStyleIsItsNumber) {
    struct Case {
        const char* id;
        int style;
    };
    // The whole id has to be a number: "3a" starts with a digit but still falls back to style 1,
    // as "abc" does.
    const Case cases[] = {{"3", 3}, {"2", 2}, {"abc", 1}, {"3a", 1}};
    for (const Case& c : cases) {
        // The id goes straight into the settings because the theme manager ignores ids that are
        // not in its catalogue, such as "abc".
        Settings().SetCardfront(c.id);
        QX::QXPrefs::Save();
        Relaunch();
        EXPECT_EQ(Themes().GetSettingCardfrontStyle(), c.style) << c.id;
    }
}

TEST_F(ThemeTest, WinRewardGivesAThemeAtMostOncePerDay) {
    // The limit goes by calendar day, not by 24 hours: 23:58 and 00:01 are three minutes apart and
    // both give a theme, while 23:59 gives none.
    now = LocalTime(2024, 7, 5, 23, 58);
    const auto first = Themes().TryWinTheme();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, "Theme05");
    EXPECT_TRUE(Player().GetUserTheme().IsNewTheme(*first));
    EXPECT_THAT(analytics.events, ElementsAre("ThemeGameUnlock=" + *first));
    // Same day, one minute later: stars instead.
    now = LocalTime(2024, 7, 5, 23, 59);
    EXPECT_FALSE(Themes().TryWinTheme());
    // Just after midnight the next theme comes.
    now = LocalTime(2024, 7, 6, 0, 1);
    const auto second = Themes().TryWinTheme();
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, "Theme06");
    // With every win-unlocked theme owned there is nothing left to give.
    for (const std::string& id : Themes().GetDealUnlockThemeIds())
        Player().GetUserTheme().AddTheme(id, false);
    // Several days have passed since the last reward, so the daily limit cannot be what makes the
    // next call return nothing.
    now = LocalTime(2024, 7, 9, 12);
    EXPECT_FALSE(Themes().GetNextDealUnlockThemeId());
    EXPECT_FALSE(Themes().TryWinTheme());
}

TEST_F(ThemeTest, PurchasesCheckTheKindAndTheBalance) {
    // SetStar and SetCoin add to the balance, as the second part of this test shows. Starting from
    // 0, the player has 40 stars, of which Theme03 takes 30, and 120 coins, of which the card back
    // takes 100.
    Player().SetStar(40, false);
    Player().SetCoin(120, false);
    EXPECT_FALSE(Themes().BuyTheme("Theme05", false));  // won by winning, not sold
    EXPECT_FALSE(Themes().BuyTheme("Theme04", false));  // 50 stars
    EXPECT_TRUE(Themes().BuyTheme("Theme03", false));   // 30 stars
    EXPECT_FALSE(Themes().BuyTheme("Theme03", false));  // owned
    EXPECT_EQ(Player().Star(), 10);
    EXPECT_TRUE(Player().GetUserTheme().IsNewTheme("Theme03"));
    EXPECT_TRUE(Themes().BuyCardback("2", true));  // 100 coins
    // Only 20 coins are left, so this purchase and the next are refused and the balance stays as
    // it is.
    EXPECT_FALSE(Themes().BuyCardback("3", true));
    EXPECT_FALSE(Themes().BuyCardfront("2", true));
    EXPECT_EQ(Player().Coin(), 20);
    // Refused purchases report no event, so just the two successful ones are listed.
    EXPECT_THAT(analytics.events, ElementsAre("ThemeStarUnlock=Theme03", "CardbackUnlock=2"));
    Relaunch();
    EXPECT_TRUE(Player().GetUserTheme().ContainTheme("Theme03"));
    EXPECT_TRUE(Player().GetUserTheme().ContainCardback("2"));
    EXPECT_EQ(Player().Star(), 10);
    EXPECT_EQ(Player().Coin(), 20);

    // 20 + 280 = 300 coins, exactly the price of the card front. A balance equal to the price is
    // enough and leaves 0.
    Player().SetCoin(280, false);
    EXPECT_TRUE(Themes().BuyCardfront("2", false));  // 300 coins
    EXPECT_TRUE(Player().GetUserTheme().ContainCardfront("2"));
    // Fronts and backs share ids such as "2" and "3" but are owned separately.
    EXPECT_FALSE(Player().GetUserTheme().ContainCardback("3"));
    EXPECT_EQ(Player().Coin(), 0);
    // Relaunch emptied the event list, so the earlier purchases are no longer in it.
    EXPECT_THAT(analytics.events, ElementsAre("CardfrontUnlock=2"));
}

}  // namespace
}  // namespace brimlow
