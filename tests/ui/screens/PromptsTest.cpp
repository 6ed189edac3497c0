// SPDX-License-Identifier: MIT
// The prompts and small dialogs: no more moves, the rate prompt, the guides, the language list,
// the developer panel, the reward offers with the collect screen, the gift box and the loading
// cover.
#include <gtest/gtest.h>

#include "PromptsFixture.h"
#include "data/FreeGiftManager.h"
#include "data/I18NManager.h"
#include "data/PlayerManager.h"
#include "data/SettingManager.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "ui/screens/DevHelper.h"
#include "ui/screens/LocalizedText.h"
#include "ui/screens/UICollectGift.h"
#include "ui/screens/UIDev.h"
#include "ui/screens/UIFreeGiftAnim.h"
#include "ui/screens/UIGuide.h"
#include "ui/screens/UILanguage.h"
#include "ui/screens/UILanguageItem.h"
#include "ui/screens/UILoading.h"
#include "ui/screens/UINoMoreMove.h"
#include "ui/screens/UIOpenGift.h"
#include "ui/screens/UIRate.h"
#include "ui/screens/UIRewardsVideo.h"

namespace screenstest {
namespace {

using brimlow::EventManager;
using brimlow::MsgType;
using brimlow::NoMoreMoveStyle;

// Opens each prompt by a message, a key or a Show call, presses its buttons, and reads the open
// screens, posted messages, log lines and managers to see what came of it. FakeAds settles whether
// a video is ready and watched to the end, and calls back at once, so a reward can be checked
// right after the tap. Managers and screens keep their state between cases, so the tests set what
// they rely on first and close one dialog before opening the next. Settle comes after opening,
// before the screen is inspected.
constexpr const char* NO_MORE = "Canvas/UINoMoreMove/Center/Panel/";
constexpr const char* FREE_MOVE = "Canvas/UINoMoreMove/Center/Panel/Column/Content/Buttons/FreeMove";

TEST_F(PromptsTest, NoMoreMovesTakesItsTitleFromTheStyleAndGreysTheOfferWithoutAVideo) {
    struct Case {
        std::any data;
        const char* title;
        bool ready;
    };
    // The first row sends an empty std::any, a message without a style, and expects the magic wand
    // title, the same as for an explicit MagicWand.
    const Case cases[] = {{{}, "title.magicwand", false},
                          {NoMoreMoveStyle::NoMoreMove, "title.nomoremove", true},
                          {NoMoreMoveStyle::MagicWand, "title.magicwand", true}};
    const brimlow::I18NManager& i18n = *brimlow::I18NManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ads.ready = c.ready;
        EventManager::PostMessageData(MsgType::Game_NoMoreMove, c.data);
        Settle();
        ASSERT_EQ(Open(), (std::vector<std::string>{"UINoMoreMove"}));
        const brimlow::UINoMoreMove& prompt = *screens->uiNoMoreMove;
        EXPECT_EQ(prompt.titleText->text, i18n.Localize(c.title));
        // The button's state and the grey image are opposites and must change together: with a
        // video ready the button is live and the image hidden.
        EXPECT_EQ(prompt.getAnotherBtn->interactable, c.ready);
        EXPECT_EQ(prompt.btnDisableImage->IsActiveSelf(), !c.ready);
        // Without a video the offer does nothing at all.
        if (!c.ready) {
            Tap(FREE_MOVE);
            EXPECT_EQ(ads.shown, 0);
            EXPECT_EQ(Open(), (std::vector<std::string>{"UINoMoreMove"}));
        }
        // The next case expects this prompt to be the only open screen, so it has to be closed
        // first.
        Back();
    }
}

TEST_F(PromptsTest, OnlyAWatchedVideoGivesTheFreeMoveOnceThePromptHasClosed) {
    ads.ready = true;
    struct Case {
        const char* press;  // what closes or stays
        bool watched;
        bool closes;
        int magicUses;
    };
    // A watched video closes the prompt and gives one use; one broken off gives none and leaves
    // the prompt open. Close and Ok give nothing although watched is true, because they start no
    // video.
    const Case cases[] = {{"Column/Content/Buttons/FreeMove", true, true, 1},
                          {"Column/Content/Buttons/FreeMove", false, false, 0},
                          {"Close", true, true, 0},
                          {"Column/Content/Buttons/Ok", true, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        ads.watched = c.watched;
        screens->ShowNoMoreMove(NoMoreMoveStyle::NoMoreMove);
        Settle();
        // The count runs on through the whole test, so each row measures from its own baseline:
        // the second row starts with the use posted by the first.
        const int before = Posted("Game_MagicUse");
        Tap(std::string(NO_MORE) + c.press);
        EXPECT_EQ(Open().empty(), c.closes);
        EXPECT_EQ(Posted("Game_MagicUse"), before + c.magicUses);
        if (c.magicUses > 0) {
            EXPECT_TRUE(Last<bool>("Game_MagicUse")) << "free: no charge is spent";
        }
        // Only the row with the unfinished video still has the prompt open here.
        if (!c.closes) Back();
        EXPECT_EQ(Posted("Game_MagicUse"), before + c.magicUses) << "the back key gives nothing";
    }
}

TEST_F(PromptsTest, ATappedStarLightsOneStarAFrameClosesAndReportsTheRating) {
    // Closed before any rating: 0 is reported.
    QX::RateController::Instance()->saveData = {0, false};
    screens->ShowRate({});
    Settle();
    Tap("Canvas/UIRate/Center/Panel/Close");
    EXPECT_TRUE(Logged("RateController Rate star = 0"));
    struct Case {
        int star;
        bool opensStore;
    };
    for (const Case& c : {Case{3, false}, Case{5, true}}) {
        SCOPED_TRACE(c.star);
        // Showing the prompt already marks it as offered, so the saved state is cleared before
        // each case.
        QX::RateController::Instance()->saveData = {0, false};
        // Stays 0 if the callback never runs; otherwise 1 when rated() is true at that moment and
        // -1 when it is not.
        int closedAfter = 0;
        screens->ShowRate([&] { closedAfter = QX::RateController::Instance()->rated() ? 1 : -1; });
        Settle();
        EXPECT_TRUE(QX::RateController::Instance()->rated()) << "shown counts as offered";
        brimlow::UIRate& rate = *screens->uiRate;
        EXPECT_EQ(rate.LitStars(), 0);
        // Logged searches every line kept so far, so lines of the earlier prompts must go or they
        // could satisfy the checks below.
        logLines.clear();
        // Clicked directly so that the frames are counted from the click itself. The first star is
        // lit before any frame passes: for 3 stars the loop sees 1, 2, 3, and its last step must
        // not add a fourth.
        rate.starButtons[static_cast<std::size_t>(c.star - 1)]->Click();
        for (int frame = 1; frame <= c.star; ++frame) {
            EXPECT_EQ(rate.LitStars(), frame);
            engine->StepFrames(1);
        }
        EXPECT_EQ(rate.LitStars(), c.star) << "no more than the one tapped";
        EXPECT_TRUE(rate.GetDialogActiveSelf());
        // The 0.3 seconds beyond the delay leave room for the dialog to finish closing.
        engine->RunFor(brimlow::UIRate::CLOSE_DELAY + 0.3);
        EXPECT_FALSE(rate.GetDialogActiveSelf());
        EXPECT_TRUE(Logged("Rate:" + std::to_string(c.star)));
        EXPECT_TRUE(Logged("RateController Rate star = " + std::to_string(c.star)));
        // Only the five-star case expects the store request in the log; three stars are stored
        // without it.
        EXPECT_EQ(Logged("RateController ShowRate"), c.opensStore);
        EXPECT_EQ(closedAfter, 1) << "the after-close callback runs after the rating is stored";
    }
    // Closed without a new rating, the last one chosen is reported again.
    logLines.clear();
    screens->ShowRate({});
    Settle();
    Tap("Canvas/UIRate/Center/Panel/Close");
    EXPECT_TRUE(Logged("RateController Rate star = 5")) << "the last rating chosen stays with the prompt";
}

TEST_F(PromptsTest, TheGuidesOpenOnTheirFirstPageAndStopAtEitherEnd) {
    struct Case {
        std::function<void()> open;
        std::string name;
        int pages;
    };
    const Case cases[] = {
        {[this] { EventManager::PostMessage(MsgType::UI_ShowGuide); }, "UIGuide", 9},
        {[this] { EventManager::PostMessage(MsgType::UI_ShowDailyGuide); }, "UIDailyGuide", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        Settle();
        ASSERT_EQ(Open(), (std::vector<std::string>{c.name}));
        brimlow::UIGuide& guide = c.name == "UIGuide" ? *screens->uiGuide : *screens->uiDailyGuide;
        ASSERT_EQ(static_cast<int>(guide.pages.size()), c.pages);
        // Returns the index of the single active page, -1 if none is active and -2 if several are.
        // With pages 0 and 1 both active it goes from 0 to -2, so overlapping pages cannot pass
        // for a valid one.
        auto shown = [&] {
            int active = -1;
            for (std::size_t i = 0; i < guide.pages.size(); ++i)
                if (guide.pages[i]->IsActiveSelf()) active = active == -1 ? static_cast<int>(i) : -2;
            return active;
        };
        EXPECT_EQ(shown(), 0);
        // Calls the handler itself, so the lower bound is tested there and does not rest on the
        // state of the Previous button.
        guide.OnPreClick();
        EXPECT_EQ(shown(), 0) << "before the first page";
        const std::string nav = "Canvas/" + c.name + "/Center/Panel/Column/Content/Nav/";
        // Makes pages + 1 taps, two more than are needed from the first page: 10 taps for the 9
        // pages of the game guide, where 8 reach the last.
        for (int i = 1; i < c.pages + 2; ++i) Tap(nav + "Next");
        EXPECT_EQ(shown(), c.pages - 1) << "past the last page";
        EXPECT_FALSE(guide.nextBtn->interactable);
        Tap(nav + "Previous");
        EXPECT_EQ(shown(), c.pages - 2);
        // Each page has its text under its picture.
        for (engine::Object* page : guide.pages)
            EXPECT_FALSE(page->GetComponentInChildren<brimlow::LocalizedText>(true)->key.empty());
        Tap("Canvas/" + c.name + "/Center/Panel/Close");
        EXPECT_TRUE(Open().empty());
        // The guide was left on its last page but one, so a page index kept from the previous
        // showing would be noticed here.
        c.open();
        Settle();
        EXPECT_EQ(shown(), 0) << "reopened on the first page";
        Back();
    }
    // The game guide's after-close callback is the one given last.
    int called = 0;
    screens->ShowGuide([&] { ++called; });
    Settle();
    Back();
    EXPECT_EQ(called, 1);
}

TEST_F(PromptsTest, TheDeveloperPanelOpensOnF12AndOnFiveQuickTapsOnTheGuidesTitle) {
    engine->GetInput().InjectKey(engine::Key::F12);
    // The injected key takes effect when a frame is run; Settle then lets the panel finish
    // opening.
    engine->StepFrames(1);
    Settle();
    EXPECT_EQ(Open(), (std::vector<std::string>{"UIDev"}));
    Back();

    screens->ShowGuide({});
    Settle();
    const std::string title = "Canvas/UIGuide/Center/Panel/Column/Top/Header";
    // One tap short of the five needed, so the guide must still be alone.
    for (int i = 0; i < 4; ++i) Tap(title);
    EXPECT_EQ(Open(), (std::vector<std::string>{"UIGuide"}));
    // Taps spread out start the count again.
    engine->RunFor(brimlow::UIGuide::DEV_TAP_WINDOW + 0.5);
    // Would be the fifth tap if the old ones still counted. It begins a new count instead, and the
    // four that follow bring that to five.
    Tap(title);
    EXPECT_EQ(Open(), (std::vector<std::string>{"UIGuide"}));
    for (int i = 0; i < 4; ++i) Tap(title);
    EXPECT_EQ(Open(), (std::vector<std::string>{"UIGuide", "UIDev"})) << "above the guide";
    Back();
    EXPECT_EQ(Open(), (std::vector<std::string>{"UIGuide"}));
}

TEST_F(PromptsTest, TheDeveloperPanelsButtons) {
    brimlow::PlayerManager& player = *brimlow::PlayerManager::Instance();
    const std::string grid = "Canvas/UIDev/Center/Panel/Column/Content/Buttons/";
    // Reopens the panel for each group of checks, as the back key and some of its own buttons
    // close it.
    auto open = [&] {
        screens->ShowDev();
        Settle();
    };
    open();
    // Totals from before the taps, so the checks hold for whatever the player starts with.
    const int stars = player.Star(), coins = player.Coin();
    Tap(grid + "AddStar");
    Tap(grid + "AddCoin");
    EXPECT_EQ(player.Star(), stars + brimlow::UIDev::GIFT);
    EXPECT_EQ(player.Coin(), coins + brimlow::UIDev::GIFT);
    Tap(grid + "Ads");
    EXPECT_EQ(ads.debuggers, 1);
    // The flag is static and shared by the whole program. It must be off at this point, since the
    // tap on the switch flips it.
    EXPECT_FALSE(brimlow::DevHelper::forceWin);
    Tap("Canvas/UIDev/Center/Panel/Column/Content/ForceWin");
    EXPECT_TRUE(brimlow::DevHelper::forceWin);
    Back();
    open();
    EXPECT_TRUE(screens->uiDev->forceWinToggle->isOn) << "the switch shows the flag";
    // Besides testing the switch in the other direction, this leaves the shared flag off for the
    // tests that follow.
    screens->uiDev->forceWinToggle->SetIsOn(false);
    EXPECT_FALSE(brimlow::DevHelper::forceWin);

    Tap(grid + "NoMoreMove");
    EXPECT_EQ(Open(), (std::vector<std::string>{"UINoMoreMove"}));
    // The panel's button opens the prompt in its MagicWand style, although the button is named
    // after the other one.
    EXPECT_EQ(screens->uiNoMoreMove->uiStyle, NoMoreMoveStyle::MagicWand);
    Back();
    open();
    Tap(grid + "Rate");
    EXPECT_EQ(Open(), (std::vector<std::string>{"UIRate"})) << "once the panel has closed";
}

TEST_F(PromptsTest, TheLanguageListAppliesItsChoiceOnlyThroughItsButton) {
    brimlow::I18NManager& i18n = *brimlow::I18NManager::Instance();
    // The marks checked below depend on the starting language, so any other one ends the test
    // here.
    ASSERT_EQ(i18n.GetLanguage(), "English");
    EventManager::PostMessage(MsgType::UI_ShowLanguage);
    Settle();
    brimlow::UILanguage& list = *screens->uiLanguage;
    // The list holds one item per supported language, keyed by the language's English name and not
    // by the title it shows.
    ASSERT_EQ(list.itemDict.size(), brimlow::I18NManager::LANGUAGES.size());
    EXPECT_TRUE(list.itemDict.at("English")->IsSelected());
    EXPECT_EQ(list.itemDict.at("Japanese")->titleText->text, "日本語");
    EXPECT_EQ(list.itemDict.at("Japanese")->titleText->language, "ja") << "each name in its own script";

    // Chosen, then dismissed with the back key: nothing changes.
    Tap("Canvas/UILanguage/Center/Panel/Column/Content/Items/" +
        list.itemDict.at("German")->GetObject().name);
    // Choosing moves the mark at once, while the language itself waits for the Ok button.
    EXPECT_TRUE(list.itemDict.at("German")->IsSelected());
    EXPECT_FALSE(list.itemDict.at("English")->IsSelected());
    Back();
    EXPECT_EQ(i18n.GetLanguage(), "English");

    // Reopened, the settings' language is marked again; chosen and confirmed, it applies.
    EventManager::PostMessage(MsgType::UI_ShowLanguage);
    Settle();
    // The mark left on German by the dismissed choice must be gone, so opening the list has to set
    // the marks afresh.
    EXPECT_TRUE(list.itemDict.at("English")->IsSelected());
    Tap("Canvas/UILanguage/Center/Panel/Column/Content/Items/" +
        list.itemDict.at("German")->GetObject().name);
    Tap("Canvas/UILanguage/Center/Panel/Column/Content/Ok");
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(i18n.GetLanguage(), "German");
    // The choice must reach the settings as well as the running I18NManager, which are two
    // separate places.
    EXPECT_EQ(brimlow::SettingManager::Instance()->Language(), std::optional<std::string>("German"));
    // The list is already closed when its title is read, so texts on hidden screens have to follow
    // the switch too.
    const engine::Text* title =
        Find("Canvas/UILanguage/Center/Panel/Column/Top/Header/Title")->GetComponent<engine::Text>();
    EXPECT_EQ(title->text, "Sprache") << "the game's texts switch";
    EventManager::PostMessage(MsgType::UI_ShowLanguage);
    Settle();
    EXPECT_TRUE(list.itemDict.at("German")->IsSelected());
    EXPECT_FALSE(list.itemDict.at("English")->IsSelected());
}

TEST_F(PromptsTest, TheWandOfferLeadsThroughAWatchedVideoToTheCollectScreen) {
    brimlow::PlayerManager& player = *brimlow::PlayerManager::Instance();
    brimlow::FreeGiftManager& gift = *brimlow::FreeGiftManager::Instance();
    struct Case {
        bool ready;
        bool giftOpen;
        int videos;
        bool offered;
    };
    // A video is offered when one is ready, unless the open free gift needs the only one.
    const Case cases[] = {
        {false, false, 0, false}, {true, false, 1, true}, {true, true, 1, false}, {true, true, 2, true}};
    for (const Case& c : cases) {
        ads.ready = c.ready;
        ads.readyCount = c.videos;
        // Set in both directions, because the gift manager keeps the state the previous row gave
        // it.
        if (c.giftOpen)
            gift.ShowFreeGift();
        else
            gift.HideFreeGift();
        EventManager::PostMessage(MsgType::UI_ShowMagicGet);
        Settle();
        const brimlow::UIRewardsVideo& offer = *screens->uiRewardsVideo;
        // Four parts of the dialog express one decision and must agree. With the gift open and one
        // video the offer is off; with two videos one is left over and it is on.
        EXPECT_EQ(offer.okBtn->interactable, c.offered);
        EXPECT_EQ(offer.rewardIconGo->IsActiveSelf(), c.offered);
        EXPECT_EQ(offer.videoNotReadyText->IsActiveSelf(), !c.offered);
        EXPECT_EQ(offer.btnDisableImage->IsActiveSelf(), !c.offered);
        EXPECT_EQ(offer.countText->text, "+ 1");
        Back();
    }
    // The last row left the gift open, which would claim the only video and disable the offer
    // tested next.
    gift.HideFreeGift();
    ads.ready = true;
    ads.readyCount = 1;
    const int wands = player.MagicCount();
    EventManager::PostMessage(MsgType::UI_ShowMagicGet);
    Settle();
    // One tap runs the whole chain: the offer closes, the fake video reports back at once, the
    // wand is added and the collect screen opens.
    Tap("Canvas/UIRewardsVideo/Center/Panel/Column/Content/Ok");
    EXPECT_EQ(ads.shown, 1) << "once the offer has closed";
    EXPECT_EQ(player.MagicCount(), wands + 1);
    EXPECT_EQ(Open(), (std::vector<std::string>{"UICollectGift"}));
    EXPECT_EQ(screens->uiCollectGift->countText->text, "+ 1");
    // Counted while the collect screen is open: the wand is already in the player's total, and its
    // Ok button only adds the refresh message.
    const int refreshes = Posted("UI_MagicRefresh");
    Tap("Canvas/UICollectGift/Center/Panel/Column/Content/Ok");
    EXPECT_EQ(Posted("UI_MagicRefresh"), refreshes + 1);

    // A video closed early pays nothing.
    ads.watched = false;
    EventManager::PostMessage(MsgType::UI_ShowMagicGet);
    Settle();
    Tap("Canvas/UIRewardsVideo/Center/Panel/Column/Content/Ok");
    // Still one above the starting count, from the watched video alone; the unfinished one opens
    // no collect screen either.
    EXPECT_EQ(player.MagicCount(), wands + 1);
    EXPECT_TRUE(Open().empty());
}

TEST_F(PromptsTest, OpeningTheGiftClaimsItBeforeTheVideo) {
    brimlow::FreeGiftManager& gift = *brimlow::FreeGiftManager::Instance();
    brimlow::PlayerManager& player = *brimlow::PlayerManager::Instance();
    ads.ready = true;
    gift.ShowFreeGift();
    const int wands = player.MagicCount();
    // A gift of 2 is paid in magic wands, so the player's wand count must rise by exactly 2.
    screens->ShowOpenGift(brimlow::RewardData(brimlow::RewardType::Gift, 2));
    Settle();
    EXPECT_TRUE(screens->uiOpenGift->okBtn->interactable);
    Tap("Canvas/UIOpenGift/Center/Panel/Column/Content/Ok");
    EXPECT_FALSE(gift.IsShowFreeGift()) << "claimed";
    EXPECT_EQ(player.MagicCount(), wands + 2);
    EXPECT_EQ(Open(), (std::vector<std::string>{"UICollectGift"}));
    EXPECT_EQ(screens->uiCollectGift->countText->text, "+ 2");
    // Closes the collect screen before the gift is offered again, this time without a video.
    Back();
    ads.ready = false;
    screens->ShowOpenGift(brimlow::RewardData(brimlow::RewardType::Gift, 1));
    Settle();
    EXPECT_FALSE(screens->uiOpenGift->okBtn->interactable);
    EXPECT_TRUE(screens->uiOpenGift->btnDisableImage->IsActiveSelf());
}

TEST_F(PromptsTest, TheGiftBoxOpensFliesHopsToItsPlaceAndShowsTheGiftButton) {
    brimlow::UIFreeGiftAnim* box = brimlow::UIFreeGiftAnim::Create(*canvas);
    ASSERT_NE(box, nullptr);
    box->SetStartPosition({0, 300});
    box->SetEndPosition({-260, -420});
    // The height can differ from call to call, so it is sampled many times; each value must lie
    // between 350 and 399, both included.
    for (int i = 0; i < 50; ++i) {
        const float y = box->GetJumpY();
        EXPECT_GE(y, 350);
        EXPECT_LE(y, 399);
    }
    box->PlayAnim();
    engine->RunFor(0.5);
    // Half a second in, the animation is still under way, and the button must not be announced
    // before the box has arrived.
    EXPECT_EQ(Posted("UI_ShowOpenGiftButton"), 0);
    engine->RunFor(3);
    // Exactly one message after 3.5 seconds in all, carrying true. By then the box has hidden
    // itself and rests at the end position.
    EXPECT_EQ(Posted("UI_ShowOpenGiftButton"), 1);
    EXPECT_TRUE(Last<bool>("UI_ShowOpenGiftButton"));
    EXPECT_FALSE(box->GetObject().IsActiveSelf());
    EXPECT_EQ(box->GetObject().Transform().anchoredPosition, (engine::Vec2{-260, -420}));
}

TEST_F(PromptsTest, TheLoadingCoverCoversTheSetUpAndThenGoes) {
    ASSERT_NE(screens->uiLoading, nullptr);
    EXPECT_FALSE(screens->uiLoading->GetObject().IsActiveSelf()) << "gone once the table is set up";
    screens->InitLoading();
    EXPECT_TRUE(screens->uiLoading->GetObject().IsActiveSelf());
    // Later siblings are drawn over earlier ones, so the cover must be the canvas's last child to
    // hide everything else.
    EXPECT_EQ(canvas->Children().back(), &screens->uiLoading->GetObject()) << "in front";
    screens->HideLoading();
    EXPECT_FALSE(screens->uiLoading->GetObject().IsActiveSelf());
}

TEST_F(PromptsTest, EveryTextKeyOfTheNewScreensIsInTheSheet) {
    // Each call brings a screen into being under the canvas, so that its texts can be found below.
    // A new screen with localized texts needs its own call here to be covered.
    screens->ShowRewardVideo(brimlow::RewardData(brimlow::RewardType::MagicWand, 1));
    screens->ShowCollectGift(brimlow::RewardData(brimlow::RewardType::MagicWand, 1));
    screens->ShowOpenGift(brimlow::RewardData(brimlow::RewardType::Gift, 1));
    screens->ShowNoMoreMove(NoMoreMoveStyle::NoMoreMove);
    screens->ShowGuide({});
    screens->ShowDailyGuide();
    screens->ShowRate({});
    screens->ShowDev();
    screens->ShowEFStarCollect(brimlow::GameStart{});
    Settle();
    const brimlow::LocalizationTable& sheet = brimlow::I18NManager::Instance()->Table();
    int keys = 0;
    // The argument true takes in inactive objects too, such as guide pages not being shown.
    for (brimlow::LocalizedText* text : canvas->GetComponentsInChildren<brimlow::LocalizedText>(true)) {
        // A text without a key has nothing to look up in the sheet, so it is neither checked nor
        // counted.
        if (text->key.empty()) continue;
        ++keys;
        EXPECT_TRUE(sheet.HasKey(text->key)) << text->key << " on " << text->GetObject().name;
    }
    // Guards against an empty pass: if the screens were not built, the loop would check nothing
    // and still succeed.
    EXPECT_GT(keys, 40);
}

}  // namespace
}  // namespace screenstest
