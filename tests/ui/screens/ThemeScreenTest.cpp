// SPDX-License-Identifier: MIT
// The theme screen: items made one a frame, the tabs, buying with stars and coins (exactly enough,
// one short), the tips, the new marks, the choice applied on closing with one flush (and on the
// table's real card views and background), and the dialog of a theme just won.
#include <gtest/gtest.h>

#include <algorithm>

#include "Screens2Fixture.h"
#include "data/SettingManager.h"
#include "data/ThemeManager.h"
#include "engine/Button.h"
#include "engine/PrefStore.h"
#include "engine/Text.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "sdk/core/QXPrefs.h"
#include "ui/screens/UICardLockTip.h"
#include "ui/screens/UICardbackItem.h"
#include "ui/screens/UICardfrontItem.h"
#include "ui/screens/UIFloatTip.h"
#include "ui/screens/UIThemeItem.h"
#include "ui/screens/UIThemeNew.h"
#include "ui/screens/UIThemeTip.h"
#include "view/CardItem.h"
#include "view/TableBackground.h"

namespace screenstest {
namespace {

using brimlow::UITheme;

// Checks the theme screen from its loading items to the choice applied on the table. A tap on an
// item that is not owned tries to buy it or opens a tip, and a tap on an owned one moves the
// screen's current choice; settings, card views and background follow when the screen closes. The
// tests therefore look at three places in turn: the screen's own fields, the player's owned record
// and the stored preferences. Items are mostly clicked directly through the screen's dictionaries,
// which fill up one item a frame, so OpenTheme must run before an item is asked for.
class ThemeScreenTest : public Screens2Test {
protected:
    // The toast's text while it shows; empty when none shows.
    std::string Toast() const {
        // The pointer can be null as long as no toast has been shown, hence the test before its
        // text is read.
        const brimlow::UIFloatTip* tip = screens->uiFloatTip;
        return tip != nullptr && tip->GetDialogActiveSelf() ? tip->text->text : "";
    }

    UITheme& Screen() const { return ThemeScreen(); }

    // Settle does not know about the loaders and may return while items are still missing, so the
    // frames after it are needed.
    void OpenTheme() {
        screens->ShowTheme();
        Settle();
        // Long enough for the loaders, one item a frame.
        engine->StepFrames(12);
    }

    void CloseWith(engine::Button* button) {
        button->Click();
        Settle();
    }

    // at() throws for an id whose item has not been made yet, so a test that looks too early fails
    // at once and adds no empty entry.
    brimlow::UIThemeItem& Theme(const std::string& id) { return *Screen().itemDict.at(id); }
    // This name hides ScreensTest::Back(), the back key, inside this class; the tests here close
    // screens by their buttons.
    brimlow::UICardbackItem& Back(const std::string& id) { return *Screen().itemCardbackDict.at(id); }
    brimlow::UICardfrontItem& Front(const std::string& id) { return *Screen().itemCardfrontDict.at(id); }
    // Accepts null, since a dialog that was never needed may not exist.
    bool TipOpen(const Velquor::UIDialog* tip) const { return tip != nullptr && tip->GetDialogActiveSelf(); }

    brimlow::UserTheme& Owned() const { return Player().GetUserTheme(); }
    engine::PrefStore& Store() const { return engine->GetPrefs(); }

    // The id must belong to a card whose item is a CardItem, as the result of the cast is used
    // unchecked.
    brimlow::CardItem& CardView(int id) const {
        return *dynamic_cast<brimlow::CardItem*>(game->GetCardItem(id));
    }

};

TEST_F(ThemeScreenTest, ItemsAreMadeOneAFramePerCatalogueAndTheFirstOnesCanBeTappedMeanwhile) {
    screens->ShowTheme();
    EXPECT_TRUE(Screen().itemDict.empty()) << "nothing is made before the screen's first frame";
    EXPECT_FALSE(root->IsActiveSelf()) << "the table hides behind the screen";
    // After frame n a dictionary may hold at most n items, so making two in one frame fails here.
    for (std::size_t frame = 1; frame <= 3; ++frame) {
        engine->StepFrames(1);
        EXPECT_LE(Screen().itemDict.size(), frame);
        EXPECT_LE(Screen().itemCardbackDict.size(), frame);
    }
    // The tap below proves something only while loading is still under way.
    ASSERT_FALSE(Screen().IsLoaded());
    // Checked first because Theme() throws when the item is missing.
    ASSERT_TRUE(Screen().itemDict.count("Theme02"));
    Theme("Theme02").OnItemClick();
    EXPECT_EQ(Screen().currentTheme, "Theme02");
    engine->StepFrames(12);
    ASSERT_TRUE(Screen().IsLoaded());
    const brimlow::ThemeManager& themes = *brimlow::ThemeManager::Instance();
    // Comparing with the catalogue's own size keeps the test valid when themes are added, as long
    // as the twelve frames above are enough to make them.
    EXPECT_EQ(Screen().itemDict.size(), themes.GetThemeDatas().size());
    EXPECT_EQ(Screen().itemCardbackDict.size(), themes.GetCardbacks().size());
    EXPECT_EQ(Screen().itemCardfrontDict.size(), themes.GetCardfronts().size());
    // The item made after the tap shows the screen's choice too.
    EXPECT_TRUE(Theme("Theme02").IsSelected());
    EXPECT_FALSE(Theme("Theme01").IsSelected());
    // In catalogue order, and each card front shows its own style's preview only.
    EXPECT_EQ(Screen().itemParent->Children().front()->GetComponent<brimlow::UIThemeItem>()->themeId, "Theme01");
    // Styles count from 1 and the array from 0, so style 2 must show index 1 and hide 0 and 2.
    for (int style = 1; style <= 3; ++style)
        for (int shown = 1; shown <= 3; ++shown)
            EXPECT_EQ(Front(std::to_string(style)).cardfronts[static_cast<size_t>(shown - 1)]->IsActiveSelf(),
                      shown == style);
}

TEST_F(ThemeScreenTest, ALeftScreenCarriesOnMakingItsItemsWhenShownAgain) {
    screens->ShowTheme();
    // Two frames are too few to make all items, so the screen is left halfway through.
    engine->StepFrames(2);
    screens->Close(&Screen(), false);
    // Frames that pass while the screen is closed must not complete the loading.
    engine->StepFrames(5);
    ASSERT_FALSE(Screen().IsLoaded());
    OpenTheme();
    EXPECT_TRUE(Screen().IsLoaded());
    // An item made twice would add a child under the parent but no new key to the dictionary, so
    // the two sizes would differ.
    EXPECT_EQ(Screen().itemParent->Children().size(), Screen().itemDict.size()) << "each item made once";
}

TEST_F(ThemeScreenTest, TheTabsShowOnePageAndStayOnUntilAnotherIsChosen) {
    OpenTheme();
    EXPECT_EQ(Screen().tabIndex, UITheme::BACKGROUNDS);
    // Backgrounds, the page shown at first, comes last, so the first tap of every round really
    // changes the page.
    const struct {
        engine::Toggle* toggle;
        int page;
    } cases[] = {{Screen().cardbackBtn, UITheme::CARD_BACKS},
                 {Screen().cardfrontBtn, UITheme::CARD_FRONTS},
                 {Screen().bgBtn, UITheme::BACKGROUNDS}};
    for (const auto& c : cases) {
        Tap("Canvas/UITheme/Page/Column/Body/Tabs/" + c.toggle->GetObject().name);
        EXPECT_EQ(Screen().tabIndex, c.page);
        for (int p = 0; p < 3; ++p) EXPECT_EQ(Screen().tabs[static_cast<size_t>(p)]->IsActiveSelf(), p == c.page);
        // The tab shown stays on when pressed again.
        Tap("Canvas/UITheme/Page/Column/Body/Tabs/" + c.toggle->GetObject().name);
        // A plain toggle would switch off at the second press and leave no tab on.
        EXPECT_TRUE(c.toggle->isOn);
        EXPECT_EQ(Screen().tabIndex, c.page);
        // Counts the switches that are on over all three, so a tab that stayed on beside the new
        // one is found too.
        EXPECT_EQ(std::count_if(cases, cases + 3, [](const auto& o) { return o.toggle->isOn; }), 1);
    }
}

TEST_F(ThemeScreenTest, BuyingTakesExactlyEnoughAndRefusesOneShortWithATip) {
    struct Case {
        const char* what;
        int page;
        const char* id;
        int stars, coins;
        bool bought;
        int starsAfter, coinsAfter;
        const char* toast;
    };
    // Theme03 costs 30 stars, Theme05 is won by winning games, card back 2 costs 100 coins and
    // card front 2 costs 300 coins.
    const Case cases[] = {
        {"a theme with exactly enough stars", UITheme::BACKGROUNDS, "Theme03", 30, 7, true, 0, 7,
         "New theme unlocked!"},
        {"a theme one star short", UITheme::BACKGROUNDS, "Theme03", 29, 500, false, 29, 500, ""},
        {"a theme won by wins, whatever the stars", UITheme::BACKGROUNDS, "Theme05", 1000, 0, false, 1000, 0, ""},
        {"a card back with exactly enough coins", UITheme::CARD_BACKS, "2", 40, 100, true, 40, 0,
         "New card back unlocked!"},
        {"a card back one coin short", UITheme::CARD_BACKS, "2", 500, 99, false, 500, 99, ""},
        {"a card front with exactly enough coins", UITheme::CARD_FRONTS, "2", 0, 300, true, 0, 0,
         "New card faces unlocked!"},
        {"a card front one coin short", UITheme::CARD_FRONTS, "2", 300, 299, false, 300, 299, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Purchases are stored, so without a new install the Theme03 bought in the first case
        // would already be owned in the second, where it must be refused.
        Relaunch();
        Player().SetStar(c.stars, false);
        Player().SetCoin(c.coins, false);
        OpenTheme();
        if (c.page == UITheme::BACKGROUNDS)
            Theme(c.id).OnItemClick();
        else if (c.page == UITheme::CARD_BACKS)
            Back(c.id).OnItemClick();
        else
            Front(c.id).OnItemClick();
        // Read before Settle, whose frames could outlast the toast. A refusal must show no toast,
        // so the expected text is then empty.
        EXPECT_EQ(Toast(), c.bought ? c.toast : "");
        Settle();
        EXPECT_EQ(Player().Star(), c.starsAfter);
        EXPECT_EQ(Player().Coin(), c.coinsAfter);
        // The counters are compared as well as the player's data: 30 stars less the price of 30
        // must show as 0, and the 7 coins stay untouched.
        EXPECT_EQ(Screen().starText->text, std::to_string(c.starsAfter));
        EXPECT_EQ(Screen().coinText->text, std::to_string(c.coinsAfter));
        const bool owned = c.page == UITheme::BACKGROUNDS   ? Owned().ContainTheme(c.id)
                           : c.page == UITheme::CARD_BACKS ? Owned().ContainCardback(c.id)
                                                            : Owned().ContainCardfront(c.id);
        EXPECT_EQ(owned, c.bought);
        // The casts give both branches one common type, without which the conditional would not
        // compile. The pointer may be null after a purchase, as no tip was needed; TipOpen allows
        // for that.
        const Velquor::UIDialog* tip = c.page == UITheme::BACKGROUNDS
                                           ? static_cast<Velquor::UIDialog*>(screens->uiThemeTip)
                                           : static_cast<Velquor::UIDialog*>(screens->uiCardLockTip);
        EXPECT_EQ(TipOpen(tip), !c.bought);
        // A purchase is stored at once; it selects nothing.
        EXPECT_FALSE(Store().HasUnsavedChanges());
        // All three choices are checked, whichever page the case is about, so a purchase cannot
        // move the choice of another page either.
        EXPECT_EQ(Screen().currentTheme, "Theme01");
        EXPECT_EQ(Screen().currentCardback, "1");
        EXPECT_EQ(Screen().currentCardfront, "1");
        if (c.page == UITheme::BACKGROUNDS) {
            EXPECT_EQ(Theme(c.id).IsLock(), !c.bought);
            EXPECT_EQ(Theme(c.id).newTipGo->IsActiveSelf(), c.bought) << "a bought theme is new";
            // The badge on the item and the mark in the owned record are separate, so both are
            // checked.
            EXPECT_EQ(Owned().IsNewTheme(c.id), c.bought);
        } else if (c.page == UITheme::CARD_BACKS) {
            EXPECT_EQ(Back(c.id).IsLocked(), !c.bought);
        } else {
            EXPECT_EQ(Front(c.id).IsLocked(), !c.bought);
        }
        if (!c.bought) {
            // Either button of the tip closes it.
            const auto* themeTip = screens->uiThemeTip;
            const auto* cardTip = screens->uiCardLockTip;
            // The theme tip is closed here by its playBtn and the card tip by its closeBtn.
            engine::Button* close = c.page == UITheme::BACKGROUNDS ? themeTip->playBtn : cardTip->closeBtn;
            close->Click();
            Settle();
            EXPECT_FALSE(TipOpen(tip));
        }
    }
}

TEST_F(ThemeScreenTest, ABoughtThemeIsChosenByASecondTapAndItsNewMarkGoesWithTheChoiceInOneFlush) {
    // Exactly the price of Theme03, so the first tap on it can buy.
    Player().SetStar(30, false);
    OpenTheme();
    // Goes through real input, which shows that the grid's items can be reached by a tap; the
    // later clicks call the item directly.
    Tap("Canvas/UITheme/Page/Column/Body/Pages/Backgrounds/Content/Grid/Theme01");
    EXPECT_TRUE(Screen().itemParent->Children().front()->GetComponent<brimlow::UIThemeItem>()->IsSelected());
    Theme("Theme03").OnItemClick();
    ASSERT_TRUE(Owned().ContainTheme("Theme03"));
    // The first tap spent the stars and left the choice alone; the same call below now finds the
    // theme owned and selects it.
    EXPECT_EQ(Screen().currentTheme, "Theme01");
    Theme("Theme03").OnItemClick();
    EXPECT_EQ(Screen().currentTheme, "Theme03");
    EXPECT_TRUE(Theme("Theme03").IsSelected());
    EXPECT_FALSE(Theme("Theme03").newTipGo->IsActiveSelf()) << "the tap takes the badge off";
    EXPECT_TRUE(Owned().IsNewTheme("Theme03")) << "the mark goes when the choice is applied";

    // Up to here the choice lives in the screen alone. Closing writes the setting and clears the
    // new mark.
    CloseWith(Screen().okBtn);
    EXPECT_EQ(brimlow::SettingManager::Instance()->Theme(), "Theme03");
    EXPECT_FALSE(Owned().IsNewTheme("Theme03"));
    EXPECT_FALSE(Store().HasUnsavedChanges()) << "setting and owned record flushed together";
    EXPECT_EQ(screens->themeParent->Children().front()->name, "Theme03") << "the table's background";
    EXPECT_TRUE(root->IsActiveSelf());
    // As stored: a new launch has the theme and no new mark.
    const std::string stored = QX::QXPrefs::GetString("Player_Theme", "");
    // Looks for the exact characters of an empty list, so it relies on the record being written
    // without spaces.
    EXPECT_NE(stored.find("\"newThemeIds\":[]"), std::string::npos) << stored;
}

TEST_F(ThemeScreenTest, ClosingAppliesTheCardStylesToTheTablesCardViews) {
    // Card back 2 at 100 and card front 2 at 300 use up the 400 exactly. For each, the first click
    // buys and the second selects.
    Player().SetCoin(400, false);
    OpenTheme();
    Back("2").OnItemClick();
    Back("2").OnItemClick();
    Front("2").OnItemClick();
    Front("2").OnItemClick();
    ASSERT_EQ(Screen().currentCardback, "2");
    ASSERT_EQ(Screen().currentCardfront, "2");
    // The choice is already made on the screen, but the table must keep its old card back until
    // the screen closes.
    EXPECT_EQ(CardView(0).GetCardback(), "cardback_01");
    CloseWith(Screen().closeBtn);
    const brimlow::SettingManager& settings = *brimlow::SettingManager::Instance();
    EXPECT_EQ(settings.Cardback(), "2");
    EXPECT_EQ(settings.Cardfront(), "2");
    EXPECT_FALSE(Store().HasUnsavedChanges());
    // The first and the last card and one in between stand for the deck of 52.
    for (int id : {0, 25, 51}) {
        EXPECT_EQ(CardView(id).GetCardback(), "cardback_02") << id;
        EXPECT_EQ(CardView(id).GetStyle(), 2) << id;
        // rfind with position 0 can match only at the very start, so a result of 0 means that the
        // name begins with this prefix.
        EXPECT_EQ(CardView(id).GetFrontSpriteName().rfind("poker_s02_", 0), 0u) << id;
    }
}

TEST_F(ThemeScreenTest, ClosingWithoutAChangeAppliesNothingAndDoesNotFlush) {
    OpenTheme();
    // Moves the choice away and back again, so on closing it equals the stored setting even though
    // items were tapped.
    Theme("Theme02").OnItemClick();
    Theme("Theme01").OnItemClick();
    // A setting written since the last flush stays unflushed.
    QX::QXPrefs::SetInt("probe", 1);
    int themeMessages = 0;
    const auto listener = brimlow::EventManager::AddListener(brimlow::MsgType::UI_SettingTheme,
                                                             [&](const engine::Message&) { ++themeMessages; });
    CloseWith(Screen().closeBtn);
    // The listener refers to a local variable, so it is removed before that variable goes out of
    // scope.
    brimlow::EventManager::RemoveListener(brimlow::MsgType::UI_SettingTheme, listener);
    EXPECT_TRUE(Store().HasUnsavedChanges());
    EXPECT_EQ(themeMessages, 0);
    EXPECT_EQ(brimlow::SettingManager::Instance()->Theme(), "Theme01");
    EXPECT_TRUE(root->IsActiveSelf());
}

TEST_F(ThemeScreenTest, AThemeWonOrAppliedElsewhereShowsWhenTheScreenOpensAgain) {
    OpenTheme();
    // Opening and closing once makes the items in their old state, so the second opening has to
    // refresh existing items, not just build new ones.
    CloseWith(Screen().okBtn);
    ASSERT_TRUE(Theme("Theme05").IsLock());
    // Won on the result screen, and put on the table from its dialog.
    Owned().AddTheme("Theme05", true);
    Player().SaveUserTheme();
    // Changes the setting behind the screen's back, while its own choice still dates from the
    // first opening.
    brimlow::ThemeManager::Instance()->SetTheme("Theme02");
    OpenTheme();
    EXPECT_FALSE(Theme("Theme05").IsLock());
    EXPECT_TRUE(Theme("Theme05").newTipGo->IsActiveSelf());
    EXPECT_TRUE(Theme("Theme02").IsSelected());
    EXPECT_EQ(Screen().currentTheme, "Theme02");
    // Closing puts back nothing older.
    CloseWith(Screen().okBtn);
    // Had the screen kept Theme01 from its first opening, closing would have written it over
    // Theme02.
    EXPECT_EQ(brimlow::SettingManager::Instance()->Theme(), "Theme02");
}

TEST_F(ThemeScreenTest, BehindTheItemsTheChosenBackgroundCoversTheScreenInBothOrientations) {
    OpenTheme();
    const engine::Object* picture = Find("Canvas/UITheme/Content/Center/ImgBg");
    ASSERT_NE(picture, nullptr);
    // The canvas is 720 by 1280, so a square with the longer side as its edge covers it upright
    // and on its side.
    EXPECT_EQ(picture->Transform().sizeDelta, (engine::Vec2{1280, 1280}));
    EXPECT_EQ(Screen().preview->GetBackground(), "bg_felt_green");
    Theme("Theme02").OnItemClick();
    // The preview follows the tap at once, before the choice is applied to the table.
    EXPECT_EQ(Screen().preview->GetBackground(), "bg_felt_blue");
}

TEST_F(ThemeScreenTest, TheCountersFollowTheStarsAndCoinsWhileOpen) {
    OpenTheme();
    EXPECT_EQ(Screen().starText->text, "0");
    Player().SetStar(5, true);
    Player().SetCoin(12, true);
    // No frame is stepped after the change, so the counters must be updated within the calls
    // themselves.
    EXPECT_EQ(Screen().starText->text, "5");
    EXPECT_EQ(Screen().coinText->text, "12");
}

TEST_F(ThemeScreenTest, TheNewThemeDialogAppliesTheThemeOrLeavesIt) {
    // Taken as a copy, so the test does not depend on the manager's entry while the dialogs run.
    const brimlow::ThemeData won = *brimlow::ThemeManager::Instance()->GetThemeData("Theme05");
    struct Case {
        // Leaving has to come first: after applying, the setting would be Theme05 and the other
        // case could no longer expect Theme01.
        bool apply;
        const char* theme;
    } cases[] = {{false, "Theme01"}, {true, "Theme05"}};
    for (const Case& c : cases) {
        Owned().AddTheme("Theme05", true);
        int closed = 0;
        // Counts how often the dialog reports its end; both buttons must do so exactly once.
        screens->ShowThemeNew(won, [&] { ++closed; });
        Settle();
        ASSERT_NE(screens->uiThemeNew, nullptr);
        EXPECT_EQ(screens->uiThemeNew->themeData->id, "Theme05");
        (c.apply ? screens->uiThemeNew->applyBtn : screens->uiThemeNew->nextBtn)->Click();
        Settle();
        EXPECT_FALSE(screens->uiThemeNew->GetDialogActiveSelf());
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(brimlow::SettingManager::Instance()->Theme(), c.theme);
        // Applying the theme uses up its new mark, while leaving it keeps the mark for the theme
        // screen to show.
        EXPECT_EQ(Owned().IsNewTheme("Theme05"), !c.apply);
    }
}

}  // namespace
}  // namespace screenstest
