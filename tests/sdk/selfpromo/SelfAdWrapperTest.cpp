// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sdk/ads/AdsTestSupport.h"
#include "sdk/selfpromo/AssetDownloader.h"
#include "sdk/selfpromo/SelfAd.h"
#include "sdk/selfpromo/SelfAdWrapper.h"
#include "sdk/selfpromo/SelfPromoTestSupport.h"

namespace {

using QX::AdEvent;
using QX::SelfAdCampaign;

// Drives the self-promotion wrapper through the ad SDK, with a fake presenter in place of the
// dialog. World serves a campaign configuration and its pictures from a local server, and Start
// configures the "own" provider and hands the SDK a factory that builds the wrapper round the
// fake. A test calls Start, then Loaded, which pumps frames until the downloads are done, and only
// then asks for an ad. What the wrapper passes to the presenter ends up in the fake's fields, and
// the test closes an ad itself by running the callback kept there.
class FakePresenter : public QX::SelfAdPresenter {
public:
    bool Present(engine::Object&, const SelfAdCampaign& campaign, std::string_view tracking,
                 QX::AdBannerPosition position, std::function<void()> onClosed) override {
        shown.push_back(campaign.id + " " + std::string(tracking));
        bannerPosition = position;
        // Kept rather than run, so the ad stays open until the test calls closed(). It is stored
        // even when the answer is false.
        closed = std::move(onClosed);
        return answer;
    }
    bool answer = true;
    std::vector<std::string> shown;
    QX::AdBannerPosition bannerPosition = QX::AdBannerPosition::Custom;
    std::function<void()> closed;
};

struct World {
    World() {
        server.Serve(QX::SelfAd::CONF_PATH, nlohmann::json{{"icon", {"a_icon.png,1,org.example.a"}},
                                                           {"app",
                                                            {{{"id", "org.example.a"},
                                                              {"url", "https://apps.example.com/a"},
                                                              {"portrait_pic", {"a_1.png"}}},
                                                             {{"id", "org.example.b"},
                                                              {"url", "https://apps.example.com/b"},
                                                              {"portrait_pic", {"b_1.png"}}}}}}
                                                .dump());
        // The wrapper's addresses are a base from own_opts plus a file name from the
        // configuration: pic_url ending in "/remote_config/pic/" and "a_1.png" give
        // "/remote_config/pic/a_1.png". A path missing here would be answered with 404.
        for (const char* path :
             {"/remote_config/icon/a_icon.png", "/remote_config/pic/a_1.png", "/remote_config/pic/b_1.png"})
            server.Serve(path, SelfPromoTest::Png());
    }

    QX::AdSdk& Start(AdsTest::Options extra = {}) {
        AdsTest::Options options = {
            {"ad_provider", "own=1"},
            {"ad_opts", "full_on=1"},
            {"full_opts", "own_f=1"},
            {"full_opts_extra", "times=1;delay=0"},
            {"own_opts", "conf=" + server.Url(QX::SelfAd::CONF_PATH) +
                             ";icon_url=" + server.Url("/remote_config/icon/") +
                             ";pic_url=" + server.Url("/remote_config/pic/")},
            {"recommend_ads", "exe=1;ids=org.example.b/org.example.a"},
        };
        // An extra option replaces the default of the same key as a whole string; its parts are
        // not merged.
        for (auto& [key, value] : extra) options[key] = value;
        ads.Configure(options);
        QX::AdSdk& sdk = *QX::AdSdk::Instance();
        sdk.Init(
            &ads.canvas,
            [this](const std::string& name) -> std::unique_ptr<QX::AdBase> {
                // Other provider names get no implementation, so "own" is the one provider at
                // work.
                if (name != "own") return nullptr;
                auto made = std::make_unique<FakePresenter>();
                // Taken before the move, because the wrapper then owns the fake. The pointer is
                // good only as long as the wrapper lives.
                presenter = made.get();
                return std::make_unique<QX::SelfAdWrapper>(std::move(made));
            },
            true);
        return sdk;
    }
    bool Loaded() {
        QX::AdBase* own = QX::AdSdk::Instance()->FindAd("own");
        // All the conditions must hold in the same check. An interstitial reported as loaded is
        // not enough on its own, since downloads may still be queued or the configuration still be
        // parsed.
        return QXTest::PumpUntil(*ads.engine, [&] {
            const QX::AssetDownloader& d = *QX::AssetDownloader::Instance();
            return own != nullptr && own->IsInterstitalLoaded() && d.TaskList().empty() &&
                   !QX::SelfAd::Instance()->IsParsing();
        });
    }

    // Declared before the SDK world, so it is destroyed after it and can still answer while the
    // SDK is torn down.
    SelfPromoTest::AssetServer server;
    AdsTest::World ads;
    FakePresenter* presenter = nullptr;
};

TEST(SelfAdWrapper, ShowsCampaignsAsInterstitialsOfTheSchedulerAndReportsTheirClose) {
    World world;
    QX::AdSdk& sdk = world.Start();
    ASSERT_NE(sdk.FindAd("own"), nullptr);
    EXPECT_EQ(sdk.SelfAdWrapper(), sdk.FindAd("own"));
    // Init alone makes nothing ready: the downloads need the frames that Loaded pumps.
    EXPECT_FALSE(sdk.FindAd("own")->IsInterstitalLoaded());
    ASSERT_TRUE(world.Loaded());
    EXPECT_TRUE(
        world.ads.log.Has("AdSdk selfad wrapper Init confUrl: " + world.server.Url(QX::SelfAd::CONF_PATH)));

    int closes = 0;
    ASSERT_TRUE(sdk.ShowSmartInterstitial(1, {}, [&] { ++closes; }));
    // The scheduler accepts the request first; the test allows two frames for the presenter to be
    // called.
    world.ads.Frames(2);
    ASSERT_EQ(world.presenter->shown, std::vector<std::string>{"org.example.a Interstitial"});
    EXPECT_EQ(world.presenter->bannerPosition, QX::AdBannerPosition::Bottom);
    // An open interstitial blocks the resume ad. It is allowed again after closed() has run and
    // one more frame has passed.
    EXPECT_FALSE(sdk.CanShowResumeAd());
    world.presenter->closed();
    world.ads.Frames(1);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(sdk.CanShowResumeAd());

    // The campaigns take turns.
    ASSERT_TRUE(sdk.ShowSmartInterstitial(2, {}));
    world.ads.Frames(2);
    EXPECT_EQ(world.presenter->shown.back(), "org.example.b Interstitial");
}

TEST(SelfAdWrapper, AnInterstitialThatCannotBeShownEndsTheSchedulersWait) {
    World world;
    QX::AdSdk& sdk = world.Start();
    ASSERT_TRUE(world.Loaded());
    // In landscape no campaign has a picture.
    world.ads.engine->SetScreenSize(960, 540);
    int closes = 0;
    ASSERT_TRUE(sdk.ShowSmartInterstitial(1, {}, [&] { ++closes; }));
    world.ads.Frames(3);
    EXPECT_TRUE(world.presenter->shown.empty());
    // The presenter was never called, but the accepted request still ends in its close callback,
    // so a caller that waits for it can go on.
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(sdk.CanShowResumeAd());

    // Nor does a dialog that cannot be opened leave it waiting.
    world.ads.engine->SetScreenSize(540, 960);
    // The fake now refuses. Nobody runs its closed callback in this test, so the step from 1 to 2
    // must come from the wrapper handling the refusal.
    world.presenter->answer = false;
    ASSERT_TRUE(sdk.ShowSmartInterstitial(2, {}, [&] { ++closes; }));
    world.ads.Frames(3);
    EXPECT_EQ(closes, 2);
}

TEST(SelfAdWrapper, RecommendedCampaignsComeFromTheStoreAndOpenInThePromotionDialog) {
    World world;
    QX::AdSdk& sdk = world.Start();
    ASSERT_TRUE(world.Loaded());
    // b has no icon, so only a is recommended.
    SelfAdCampaign* campaign = sdk.GetRecommendCampaign();
    ASSERT_NE(campaign, nullptr);
    EXPECT_EQ(campaign->id, "org.example.a");
    EXPECT_NE(sdk.GetQuitSelfAdCampaign(), nullptr);
    sdk.ShowInterstitial(*campaign, "IconInterstitial");
    EXPECT_EQ(world.presenter->shown, std::vector<std::string>{"org.example.a IconInterstitial"});

    // The game's callback can veto self-promotion. The second request then never reaches the
    // presenter, and the list keeps its single entry.
    sdk.checkShowSelfAdCallback = [] { return false; };
    sdk.ShowInterstitial(*campaign, "IconInterstitial");
    EXPECT_EQ(world.presenter->shown.size(), 1u);
    EXPECT_TRUE(world.ads.log.Has("AdSdk.Instance.IsShowSelfAd() : False"));
}

}  // namespace
