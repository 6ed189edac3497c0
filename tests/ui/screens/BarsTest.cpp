// SPDX-License-Identifier: MIT
// The table's bars: folding the bottom bar, its button order, counters, badge and toast, the top
// bar's figures and captions, the auto-complete button, and the toast of the screens.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "control/AdsFacade.h"
#include "data/I18NManager.h"
#include "data/PlayerManager.h"
#include "data/SettingManager.h"
#include "engine/Text.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "ui/screens/LocalizedText.h"
#include "ui/screens/UIBottom.h"
#include "ui/screens/UIFloatTip.h"

namespace screenstest {
namespace {

using brimlow::EventManager;
using brimlow::MsgType;

// Ends in a slash, so a part's name is appended directly: BOTTOM + "Arrow" gives
// "Canvas/UIBottom/Arrow".
const std::string BOTTOM = "Canvas/UIBottom/";

// Drives the bars by taps and posted messages, then reads the result off the objects themselves.
// ExpectFolded checks the resting pose, so a movement has to be over before it is called; the
// tests run Settle after a posted fold message for that reason.
class BarsTest : public ScreensTest {
protected:
    brimlow::UIBottom& Bottom() { return *screens->uiBottom; }
    // Reads the order of the child objects, not their places on the screen, so a reversal has to
    // reorder the children to be seen here.
    std::vector<std::string> ButtonOrder() {
        std::vector<std::string> names;
        for (const engine::Object* b : Find(BOTTOM + "Pannel/Buttons")->Children()) names.push_back(b->name);
        return names;
    }
    // Where the bar's parts rest: the buttons' height, the counters' sideways offset, the arrow.
    void ExpectFolded(bool folded) {
        // menuActive is the opposite of folded: it is true while the bar is out.
        EXPECT_EQ(Bottom().menuActive, !folded);
        EXPECT_FLOAT_EQ(Bottom().pannel->Transform().anchoredPosition.y, folded ? -560 : 0);
        EXPECT_FLOAT_EQ(Bottom().starRectTrans->Transform().anchoredPosition.x, folded ? 500 : 0);
        // The heights are the same in both states, because folding moves the counters sideways and
        // must not lift or drop them.
        EXPECT_FLOAT_EQ(Bottom().starRectTrans->Transform().anchoredPosition.y, 200);
        EXPECT_FLOAT_EQ(Bottom().coinRectTrans->Transform().anchoredPosition.y, 280);
        EXPECT_FLOAT_EQ(Bottom().arrow->Transform().localRotation, folded ? -180 : 0);
    }
    // The path has to name an object that carries a Text, since neither lookup is checked before
    // it is used.
    std::string Label(const std::string& path) { return Find(path)->GetComponent<engine::Text>()->text; }
};

TEST_F(BarsTest, TapsOnTheBareTableFoldTheBarInAndOut) {
    ExpectFolded(false);
    // A point of the table with nothing on it, between the tableau and the bar.
    Tap("Canvas/GameRoot");
    EXPECT_EQ(Posted("UI_ShowBottom"), 1);
    ExpectFolded(true);
    EXPECT_TRUE(Find(BOTTOM + "Arrow")->IsActiveSelf()) << "the arrow stays to unfold it";
    Tap(BOTTOM + "Arrow");
    ExpectFolded(false);
    // A win folds it in, the next deal unfolds it.
    EventManager::PostMessageData(MsgType::UI_ShowBottomState, false);
    Settle();
    ExpectFolded(true);
    EventManager::PostMessageData(MsgType::UI_ShowBottomState, true);
    Settle();
    ExpectFolded(false);
}

TEST_F(BarsTest, WhileABannerShowsTheBarStandsAboveItAndItsButtonsStillWork) {
    // Lets the test switch a banner on and off. The struct overrides the one query needed here and
    // leaves the rest to AdsFacade.
    struct BannerAds : brimlow::AdsFacade {
        bool banner = false;
        bool IsBannerShown() const override { return banner; }
    } ads;
    manager->SetAds(&ads);
    engine::Object& bar = Bottom().GetObject();
    // Read before the banner appears, so the lift is checked relative to wherever the bar rests.
    const float resting = bar.Transform().anchoredPosition.y;
    ads.banner = true;
    // Nothing is posted when the flag changes, so the bar has to pick it up from the ads within
    // this single frame. The same holds for the way back down.
    engine->StepFrames(1);
    EXPECT_FLOAT_EQ(bar.Transform().anchoredPosition.y, resting + brimlow::UIBottom::BANNER_ROOM);
    Tap(BOTTOM + "Pannel/Buttons/Menu");
    EXPECT_EQ(Open(), std::vector<std::string>{"UIMenu"}) << "the button is pressed where it stands now";
    Back();
    ads.banner = false;
    engine->StepFrames(1);
    EXPECT_FLOAT_EQ(bar.Transform().anchoredPosition.y, resting);
    // The manager was given the address of a local, so it is withdrawn before ads goes out of
    // scope.
    manager->SetAds(nullptr);
}

TEST_F(BarsTest, LeftHandedPlayReversesTheButtonsAndRightHandedPlayRestoresThem) {
    const std::vector<std::string> right{"Menu", "Theme", "Daily", "NewGame", "Hint", "Undo"};
    EXPECT_EQ(ButtonOrder(), right);
    brimlow::SettingManager::Instance()->SetLeftHand(true);
    // The reverse iterators give Undo, Hint, NewGame, Daily, Theme, Menu. No frame runs between
    // the setting and this check, so the reordering happens inside SetLeftHand.
    EXPECT_EQ(ButtonOrder(), std::vector<std::string>(right.rbegin(), right.rend()));
    brimlow::SettingManager::Instance()->SetLeftHand(false);
    EXPECT_EQ(ButtonOrder(), right);
}

TEST_F(BarsTest, TheButtonsPostTheirMessages) {
    struct Case {
        const char* button;
        const char* message;
    };
    const Case cases[] = {{"Hint", "Game_Hint"},
                          {"Undo", "Game_Undo"},
                          {"NewGame", "Game_NewGame"},
                          {"Daily", "UI_ShowDaily"},
                          {"Theme", "UI_ShowTheme"}};
    for (const Case& c : cases) {
        // Starts the count again for each button; the 1 expected below then belongs to this tap
        // alone.
        posted.clear();
        Tap(BOTTOM + "Pannel/Buttons/" + c.button);
        EXPECT_EQ(Posted(c.message), 1) << c.button;
        // The daily calendar and the theme screen cover the bar.
        while (!Open().empty()) Back();
    }
    // Menu is kept out of the table because it is checked by the dialog it opens instead of by a
    // message.
    Tap(BOTTOM + "Pannel/Buttons/Menu");
    EXPECT_EQ(Open(), std::vector<std::string>{"UIMenu"});
}

TEST_F(BarsTest, TheCountersAndTheBadgeFollowThePlayerRecord) {
    brimlow::PlayerManager& player = *brimlow::PlayerManager::Instance();
    player.SetStar(12, true);
    player.SetCoin(340, true);
    // The counters are read without a frame in between, so the setters themselves must bring the
    // texts up to date.
    EXPECT_EQ(Bottom().starText->text, "12");
    EXPECT_EQ(Bottom().coinText->text, "340");
    EXPECT_FALSE(Bottom().newThemeTip->IsActiveSelf());
    player.GetUserTheme().AddTheme("Theme05", true);
    // The test changes the theme record and then posts the message, in that order, because the
    // badge is worked out from the record when the message arrives.
    EventManager::PostMessage(MsgType::UI_NewThemeChanged);
    EXPECT_TRUE(Bottom().newThemeTip->IsActiveSelf());
    player.GetUserTheme().RemoveNewTheme("Theme05");
    EventManager::PostMessage(MsgType::UI_NewThemeChanged);
    EXPECT_FALSE(Bottom().newThemeTip->IsActiveSelf());
}

TEST_F(BarsTest, ABarToastShowsForTwoSecondsAndDropsWhatComesMeanwhile) {
    engine::Object& toast = *Bottom().toast;
    EventManager::PostMessageData(MsgType::UI_ShowToast, std::string());
    EXPECT_FALSE(toast.IsActiveSelf()) << "an empty text shows nothing";
    EventManager::PostMessageData(MsgType::UI_ShowToast, std::string("The magic wand found no move."));
    // Arrives while the first text is up and is dropped, not queued: a queued text would still be
    // showing at the end, after 2.1 seconds.
    EventManager::PostMessageData(MsgType::UI_ShowToast, std::string("Second"));
    EXPECT_TRUE(toast.IsActiveSelf());
    EXPECT_EQ(Bottom().toastText->text, "The magic wand found no move.");
    // The two runs bracket the two seconds: at 1.9 the toast is still up, at 2.1 it is gone.
    engine->RunFor(1.9);
    EXPECT_TRUE(toast.IsActiveSelf());
    engine->RunFor(0.2);
    EXPECT_FALSE(toast.IsActiveSelf());
    EXPECT_FALSE(Bottom().isShowToast);
}

TEST_F(BarsTest, TheTopBarShowsTheGameInTheCurrentLanguage) {
    const std::string top = "Canvas/UITop/Cells/";
    EXPECT_EQ(Label(top + "Score"), "Score 0");
    EXPECT_EQ(Label(top + "Moves"), "Moves 0");
    // rfind with position 0 tests for a prefix. The last digit is left open because the clock may
    // already have moved, so "Time 00:00" to "Time 00:09" all pass.
    EXPECT_EQ(Label(top + "Time").rfind("Time 00:0", 0), 0u) << Label(top + "Time");
    ASSERT_TRUE(brimlow::I18NManager::Instance()->SetLanguage("German"));
    // The captions are read one frame after the change of language; the figures behind them stay
    // as they were.
    engine->StepFrames(1);
    EXPECT_EQ(Label(top + "Score"), "Punkte 0");
    EXPECT_EQ(Label(top + "Moves"), "Züge 0");
}

TEST_F(BarsTest, TheAutoCompleteButtonShowsWhileOfferedAndStartsTheAutoComplete) {
    const std::string button = "Canvas/UIAutoComplete/Button";
    EXPECT_FALSE(Find(button)->IsActiveSelf());
    EventManager::PostMessageData(MsgType::Game_CanAutoComplete, true);
    EXPECT_TRUE(Find(button)->IsActiveSelf());
    EventManager::PostMessageData(MsgType::Game_CanAutoComplete, false);
    EXPECT_FALSE(Find(button)->IsActiveSelf());
    // Offered once more, since the line before withdrew it and a hidden button cannot be tapped.
    EventManager::PostMessageData(MsgType::Game_CanAutoComplete, true);
    Tap(button);
    EXPECT_EQ(Posted("Game_StartComplete"), 1);
    // The press hides the button by itself; the test sends no further message with false.
    EXPECT_FALSE(Find(button)->IsActiveSelf());
}

TEST_F(BarsTest, TheScreensToastStaysOutOfTheBackKeysWayAndANewTextStartsItAgain) {
    screens->ShowFloatTip("Theme unlocked");
    // Kept so that the last check can compare addresses: the second text must reuse this object.
    brimlow::UIFloatTip* tip = screens->uiFloatTip;
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->GetDialogActiveSelf());
    EXPECT_EQ(tip->text->text, "Theme unlocked");
    EXPECT_FALSE(screens->OnBackKeyDown()) << "not in the order of dialogs";
    engine->RunFor(1.5);
    screens->ShowFloatTip("Card back unlocked");
    EXPECT_EQ(tip->text->text, "Card back unlocked");
    // Three seconds after the first text and 1.5 after the second. The last checks show that a
    // text is gone within 2.5 seconds, so without a fresh start the toast would already have
    // closed here.
    engine->RunFor(1.5);
    EXPECT_TRUE(tip->GetDialogActiveSelf()) << "the second text has its full time";
    engine->RunFor(1.0);
    EXPECT_FALSE(tip->GetDialogActiveSelf());
    EXPECT_EQ(tip->GetState(), Velquor::UIDialog::ReadyState::IDLE);
    EXPECT_EQ(screens->uiFloatTip, tip) << "made once";
}

TEST_F(BarsTest, EveryLocalisedTextOfTheScreensHasItsKeyInTheSheet) {
    const brimlow::LocalizationTable& sheet = brimlow::I18NManager::Instance()->Table();
    // Counts the texts found. If the searches came back empty, the loop would check nothing and
    // pass, which the lower bound at the end rules out.
    int keys = 0;
    for (const char* root : {"Canvas/UITop", "Canvas/UIBottom", "Canvas/UIAutoComplete", "Canvas/UIMenu",
                             "Canvas/UIOption", "Canvas/UIStatistics"})
        for (const auto* text : Find(root)->GetComponentsInChildren<brimlow::LocalizedText>(true)) {
            ++keys;
            EXPECT_TRUE(sheet.HasKey(text->key)) << root << ": " << text->key;
        }
    EXPECT_GT(keys, 30);
}

}  // namespace
}  // namespace screenstest
