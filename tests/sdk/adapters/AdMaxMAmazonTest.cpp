// SPDX-License-Identifier: MIT
// The pre-bid variant of the mediation adapter over scripted mediation and pre-bid SDKs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdaptersTestSupport.h"

using AdaptersTest::MaxOptions;
using AdaptersTest::MaxWorld;
using QX::PreBidAdSize;

namespace {

// Checks that bids are asked for before the mediation SDK loads anything, that each answer becomes
// a local extra on the matching ad unit, and that the load follows. Describe and Bids turn the
// requests noted by the scripted pre-bid SDK into strings, so kind, size and slot are compared in
// order. Started does the common start-up, and the tests then answer bids by their index in that
// list, so the order of the requests matters.
std::string Describe(const PreBidAdSize& size) {
    const char* kind = size.kind == PreBidAdSize::Kind::Banner         ? "banner"
                       : size.kind == PreBidAdSize::Kind::Interstitial ? "interstitial"
                                                                       : "video";
    return std::string(kind) + " " + std::to_string(size.width) + "x" + std::to_string(size.height) + " " +
           size.slotId;
}

std::vector<std::string> Bids(const AdaptersTest::FakePreBid& preBid) {
    std::vector<std::string> out;
    for (const auto& asked : preBid.asked) out.push_back(Describe(asked.size));
    return out;
}

// Started, the mediation SDK up, the first requests made.
QX::AdSdk& Started(MaxWorld& world, AdsTest::Options options) {
    QX::AdSdk& sdk = world.StartMax(std::move(options), true);
    // The notification arrives on another thread. The frame after it lets the scheduler act on it
    // and make the first requests.
    world.mediation->CompleteInit();
    world.Frames(1);
    return sdk;
}

}  // namespace

TEST(AdMaxMAmazon, OnlyTheFirstInterstitialAndRewardedLoadsCarryABid) {
    MaxWorld world;
    Started(world, MaxOptions("maxmam"));
    EXPECT_EQ(world.adapter->ToString(), "maxmam");
    EXPECT_EQ(world.preBid->mediationNetwork, "maxm");
    // The flag for video interstitials is not set here, so the interstitial asks with slot PF and
    // no size, and PF2 stays unused.
    EXPECT_EQ(Bids(*world.preBid),
              (std::vector<std::string>{"banner 320x50 PB", "interstitial 0x0 PF", "video 320x480 PV"}));
    for (const std::string& call : world.mediation->Calls())
        EXPECT_FALSE(call.starts_with("load") || call.starts_with("create"))
            << "waits for the bids: " << call;

    // The indexes follow the list above: 0 is the banner, 1 the interstitial, 2 the rewarded
    // video. The middle one fails so that both outcomes are covered in one run.
    world.preBid->Answer(0, true);
    world.preBid->Answer(1, false);
    world.preBid->Answer(2, true);
    EXPECT_EQ(world.mediation->Extras(),
              (std::vector<std::string>{"banner B amazon_ad_response response PB",
                                        "interstitial F amazon_ad_error error no bid",
                                        "rewarded V amazon_ad_response response PV"}));
    EXPECT_EQ(world.mediation->Count("create banner B bottom"), 1);
    // A failed bid must not cost the ad: the error is attached and the load still goes out.
    EXPECT_EQ(world.mediation->Count("load interstitial F"), 1);
    EXPECT_EQ(world.mediation->Count("load rewarded V"), 1);
    EXPECT_TRUE(world.log.Has("maxmam Amazon interstitail onFailedWithError"));

    // Later loads go to the mediation SDK directly; banners bid every time.
    world.adapter->RequestInterstitial();
    world.adapter->RequestVideo();
    world.adapter->RequestBanner();
    // Three first requests plus the second banner make 4. The interstitial and the video add none.
    EXPECT_EQ(world.preBid->asked.size(), 4u);
    EXPECT_EQ(world.mediation->Count("load interstitial F"), 2);
    EXPECT_EQ(world.mediation->Count("load rewarded V"), 2);
    EXPECT_EQ(world.log.Count("LoadAmazonBanner"), 2);
    EXPECT_EQ(world.log.Count("LoadAmazonInti"), 2);
}

TEST(AdMaxMAmazon, TheVideoInterstitialBidNeedsItsSlot) {
    struct Case {
        const char* amazonIds;
        std::vector<std::string> firstBids;
        int directInterstitialLoads;
    };
    // Neither row has a banner or rewarded slot, so only the interstitial can bid. In the first
    // row its bid is left unanswered, which holds the load back and gives 0.
    const Case cases[] = {
        {"amazon_f=PF;amazon_f2=PF2;app_key=k", {"video 320x480 PF2"}, 0},
        {"amazon_f=PF;app_key=k", {}, 1},  // no video slot: straight to the mediation SDK
    };
    for (const Case& c : cases) {
        MaxWorld world;
        auto options = MaxOptions("maxmam");
        options["amazon_ids"] = c.amazonIds;
        options["amazon_inti_video"] = "true";
        Started(world, options);
        EXPECT_EQ(Bids(*world.preBid), c.firstBids) << c.amazonIds;
        EXPECT_EQ(world.mediation->Count("load interstitial F"), c.directInterstitialLoads) << c.amazonIds;
        EXPECT_TRUE(world.log.Has("isIntiVieo:True"));
    }
}

TEST(AdMaxMAmazon, TabletsBidForTheWideBannerAndWithoutAKeyNothingBids) {
    MaxWorld tablet;
    tablet.StartMax(MaxOptions("maxmam"), true);
    // The fake exists only once StartMax has run, and the first banner is requested after
    // CompleteInit, so the flag has to be set between the two. Started would leave no room for
    // that.
    tablet.mediation->tablet = true;
    tablet.mediation->CompleteInit();
    tablet.Frames(1);
    EXPECT_EQ(Bids(*tablet.preBid).front(), "banner 728x90 PB2");

    MaxWorld keyless;
    auto options = MaxOptions("maxmam");
    // The slots are all there and only app_key is left out, so the absence of bids can come from
    // nothing else.
    options["amazon_ids"] = "amazon_b=PB;amazon_f=PF;amazon_v=PV";
    Started(keyless, options);
    EXPECT_TRUE(keyless.preBid->asked.empty());
    EXPECT_EQ(keyless.mediation->Count("create banner B bottom"), 1);
    EXPECT_EQ(keyless.mediation->Count("load interstitial F"), 1);
    EXPECT_EQ(keyless.mediation->Count("load rewarded V"), 1);
}

TEST(AdMaxMAmazon, TheBidSlotsAreLoggedButNotTheKey) {
    MaxWorld world;
    Started(world, MaxOptions("maxmam"));
    // The colon after amazonBannerPad is a full-width character, and the match depends on it.
    EXPECT_TRUE(
        world.log.Has("amazon "
                      "idBanner:PB,amazonBannerPad：PB2,idInterstitail:PF,amazonInterstitailVideo:PF2,"
                      "idVideo:PV,appKey:(set)"));
    EXPECT_FALSE(world.log.Has("bid-secret"));
    EXPECT_FALSE(world.log.Has("mediation-secret"));
}
