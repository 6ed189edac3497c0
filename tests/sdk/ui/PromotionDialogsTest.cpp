// SPDX-License-Identifier: MIT
// The promotion dialog, the quit dialog with a campaign, the gift icon and picture loading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "sdk/selfpromo/SelfAd.h"
#include "sdk/selfpromo/SelfAdWrapper.h"
#include "sdk/ui/QXDialogTemplates.h"
#include "sdk/ui/SelfAdDialogPresenter.h"
#include "sdk/ui/SelfAdInterstitial.h"
#include "sdk/ui/SelfAdQuitDialog.h"
#include "sdk/ui/UIGiftIcon.h"
#include "sdk/ui/UIUtils.h"
#include "sdk/ui/UiTestSupport.h"

namespace {

using QX::SelfAdInterstitial;

// Exercises the dialogs that show a campaign with the engine running: promotion, quit dialog and
// gift icon, and the picture loading below them. World adds a record of the recommend events to
// the shared UI fixture, which itself notes opened pages and moves to the background. The tests
// open a dialog, run frames so that its picture can load and its content be revealed, then click
// or press Back and compare those records. Closed dialogs leave the canvas only when their object
// is destroyed, so some checks need a further frame.
struct World : UiTest::World {
    World() {
        QX::SelfAd::Instance()->recommendEventCallback = [this](std::string event, std::string id) {
            events.push_back(event + " " + id);
        };
    }
    // Passes over dialogs already marked as destroyed, so one that was closed but is still found
    // in the tree does not count as open.
    SelfAdInterstitial* Promotion() {
        for (auto* dialog : canvas.GetComponentsInChildren<SelfAdInterstitial>(true))
            if (!dialog->GetObject().IsDestroyed()) return dialog;
        return nullptr;
    }
    std::vector<std::string> events;
};

TEST(PromotionDialogs, ThePromotionShowsTheCampaignPictureClearOfTheBannerAndOpensItsStorePage) {
    struct Case {
        QX::AdBannerPosition position;
        float top, bottom;  // inset of the picture box from the screen's edges, in pixels
    };
    // 100 canvas units are 75 pixels on the 540 x 960 screen.
    for (const Case& c : {Case{QX::AdBannerPosition::Bottom, 0, 75}, Case{QX::AdBannerPosition::Top, 75, 0},
                          Case{QX::AdBannerPosition::Custom, 0, 0}}) {
        // A new world for each position, so the records of opened pages and events start empty and
        // must hold exactly one entry.
        World world;
        QX::SelfAdCampaign& campaign = world.Campaign("org.example.alpha");
        QX::SelfAdDialogPresenter presenter;
        int closed = 0;
        ASSERT_TRUE(presenter.Present(world.canvas, campaign, "Interstitial", c.position, [&] { ++closed; }));
        SelfAdInterstitial* dialog = world.Promotion();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->tracking, "Interstitial");
        EXPECT_FALSE(dialog->uiChild->IsActiveSelf());  // revealed once the picture is in
        world.Frames(2);
        EXPECT_TRUE(dialog->uiChild->IsActiveSelf());
        ASSERT_TRUE(dialog->uiAdImage->sprite.has_value());
        const engine::Rect box = engine::Canvas::ScreenRect(*dialog->boxRectTrans);
        // Both insets are measured inwards from the screen's edges. With the banner at the bottom
        // the box runs from 0 to 885, and 960 - 885 gives the 75 pixels left free for it.
        EXPECT_NEAR(box.y, c.top, 0.5);
        EXPECT_NEAR(960 - (box.y + box.h), c.bottom, 0.5);

        // A tap on the picture opens the store page and reports the event but leaves the dialog
        // open; only the close button runs the close callback.
        world.Click(dialog->uiAdBtn->GetObject());
        EXPECT_EQ(world.opened, std::vector<std::string>{"https://apps.example.com/org.example.alpha"});
        EXPECT_EQ(world.events, std::vector<std::string>{"AD_RECOMMEND_INTERSTITIAL org.example.alpha"});
        EXPECT_TRUE(world.log.Has("OnAdClick : https://apps.example.com/org.example.alpha"));
        EXPECT_TRUE(dialog->IsShow());

        world.Click(dialog->uiCloseBtn->GetObject());
        EXPECT_EQ(closed, 1);
        world.Frames(1);
        EXPECT_EQ(world.Promotion(), nullptr);
    }
}

TEST(PromotionDialogs, APromotionAskedForWhileOneIsOpenTakesItsPlaceAndBothHearOfTheClose) {
    World world;
    QX::SelfAdDialogPresenter presenter;
    int closed = 0;
    presenter.Present(world.canvas, world.Campaign("org.example.alpha"), "Interstitial",
                      QX::AdBannerPosition::Bottom, [&] { ++closed; });
    // The callbacks add 1 and 10, so the total tells which of them ran: 11 means each ran once,
    // while 1 or 10 would mean one was lost.
    presenter.Present(world.canvas, world.Campaign("org.example.beta"), "IconInterstitial",
                      QX::AdBannerPosition::Bottom, [&] { closed += 10; });
    // Checked before any frame runs, so the second request has to reuse the open dialog rather
    // than replace it a frame later.
    EXPECT_EQ(world.canvas.GetComponentsInChildren<SelfAdInterstitial>(true).size(), 1u);
    world.Frames(2);
    EXPECT_EQ(world.Promotion()->campaign->id, "org.example.beta");
    world.Back();
    EXPECT_EQ(closed, 11);
}

TEST(PromotionDialogs, PicturesLoadFromLocalFilesAndAMissingOneStillFinishes) {
    World world;
    QX::SelfAdCampaign& campaign = world.Campaign("org.example.alpha");
    engine::Object& holder = world.engine->GetScene().CreateObject("Holder", &world.canvas);
    auto& image = holder.AddComponent<engine::Image>();
    // Does nothing itself; it gives the loading tasks a component to run on.
    struct Loader : engine::Component {};
    auto& loader = holder.AddComponent<Loader>();

    int finished = 0;
    loader.StartTask(
        QX::UIUtils::SetTexture(image, "file://" + campaign.GetInterstitial(true), [&] { ++finished; }));
    // Starting the task does not finish it. The picture and the callback come with the next frame,
    // so callers must not expect a sprite straight away.
    EXPECT_EQ(finished, 0);
    world.Frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(image.sprite.has_value());

    // Cleared so that the check after the failed load cannot be met by the earlier picture.
    image.sprite.reset();
    loader.StartTask(QX::UIUtils::SetTexture(image, world.dir / "missing.png", [&] { ++finished; }));
    world.Frames(1);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(image.sprite.has_value());
    EXPECT_TRUE(world.log.Has("UIUtils SetTexture error: no such file"));
}

TEST(PromotionDialogs, TheQuitDialogShowsItsCampaignAndExitSendsTheGameToTheBackground) {
    World world;
    auto* quit =
        QX::QXFloatDialog::Create<QX::SelfAdQuitDialog>(&world.canvas, QX::SelfAdQuitDialog::TEMPLATE);
    ASSERT_NE(quit, nullptr);
    // Set before ShowQuitDialog, which picks the picture to load. The content stays hidden until
    // that load is over.
    quit->adUnit = &world.Campaign("org.example.alpha");
    quit->ShowQuitDialog();
    EXPECT_FALSE(quit->uiChild->IsActiveSelf());
    world.Frames(2);
    EXPECT_TRUE(quit->uiChild->IsActiveSelf());
    world.Click(quit->uiMoreBtn->GetObject());
    EXPECT_EQ(world.opened, std::vector<std::string>{"https://apps.example.com/org.example.alpha"});
    EXPECT_EQ(world.events, std::vector<std::string>{"AD_RECOMMEND_QUIT org.example.alpha"});
    EXPECT_EQ(world.canvas.Find(QX::SelfAdQuitDialog::TEMPLATE), nullptr);  // closed, so gone
    // Following the campaign closes the quit dialog but does not leave the game.
    EXPECT_EQ(world.backgrounded, 0);

    quit = QX::QXFloatDialog::Create<QX::SelfAdQuitDialog>(&world.canvas, QX::SelfAdQuitDialog::TEMPLATE);
    quit->ShowQuitDialog();  // without a campaign: only the buttons
    world.Frames(2);
    world.Click(quit->uiExitBtn->GetObject());
    EXPECT_EQ(world.backgrounded, 1);
    // Still the one page from the first dialog: exit opens nothing.
    EXPECT_EQ(world.opened.size(), 1u);
}

TEST(PromotionDialogs, TheGiftIconShowsTheNextRecommendedCampaignAndOpensItOnATap) {
    World world;
    AdsTest::Options options = AdsTest::BaseOptions();
    options["ad_provider"] = "own=1";
    options["recommend_ads"] = "exe=1;ids=org.example.beta/org.example.alpha";
    world.Configure(options);
    QX::AdSdk& sdk = *QX::AdSdk::Instance();
    // The factory ignores the name because "own" is the only provider configured above.
    sdk.Init(
        &world.canvas,
        [](const std::string&) -> std::unique_ptr<QX::AdBase> {
            return std::make_unique<QX::SelfAdWrapper>(std::make_unique<QX::SelfAdDialogPresenter>());
        },
        true);
    world.Campaign("org.example.alpha", 1, 2, true);
    world.Campaign("org.example.beta", 1, 1, true);

    // Instantiate finds a template by its name, so the templates have to be registered first.
    QX::QXDialogTemplates::Register(world.engine->GetTemplates());
    engine::Object* made = world.engine->GetTemplates().Instantiate("Prefabs/UIGiftIcon", &world.canvas);
    ASSERT_NE(made, nullptr);
    auto& icon = *made->GetComponent<QX::UIGiftIcon>();
    // The icon starts hidden and appears only when ShowAdIcon has found a campaign.
    EXPECT_FALSE(icon.uiGiftGo->IsActiveSelf());
    icon.ShowAdIcon();
    ASSERT_NE(icon.currentCampaign, nullptr);
    // beta stands first in the ids option, although alpha was added to the store before it.
    EXPECT_EQ(icon.currentCampaign->id, "org.example.beta");
    EXPECT_TRUE(icon.uiGiftGo->IsActiveSelf());
    world.Frames(1);
    EXPECT_TRUE(icon.uiGift->sprite.has_value());

    world.Click(*icon.uiGiftGo);
    ASSERT_NE(world.Promotion(), nullptr);
    EXPECT_EQ(world.Promotion()->tracking, "IconInterstitial");
    EXPECT_EQ(world.events, std::vector<std::string>{"AD_RECOMMEND_ICON org.example.beta"});
    // The next recommended campaign takes the icon's place.
    EXPECT_EQ(icon.currentCampaign->id, "org.example.alpha");

    // With oneTime set, a click hides the icon instead of moving it on to the next campaign.
    icon.oneTime = true;
    icon.OnAdIconClick();
    EXPECT_FALSE(icon.uiGiftGo->IsActiveSelf());

    // The veto is asked for on each ShowAdIcon, so a refusal keeps the icon hidden even though
    // campaigns are there to recommend.
    sdk.checkShowSelfAdCallback = [] { return false; };
    icon.ShowAdIcon();
    EXPECT_FALSE(icon.uiGiftGo->IsActiveSelf());
    EXPECT_TRUE(world.log.Has("AdSdk.Instance.IsShowSelfAd() : False"));
}

}  // namespace
