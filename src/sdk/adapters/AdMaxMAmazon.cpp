// SPDX-License-Identifier: MIT
#include "sdk/adapters/AdMaxMAmazon.h"

#include <fmt/format.h>

#include "sdk/ads/BoolText.h"
#include "sdk/core/AdConfig.h"
#include "sdk/core/QXLog.h"

namespace QX {

namespace {

// Puts a pre-bid in front of the loads that the AdMaxM base would otherwise start directly. OnInit
// reads the ids, sets up the pre-bid SDK and then starts the base. Each request goes through a
// ReqAmazon method, which either calls Bid or falls through to the base's ReqMax load. Bid's
// callbacks hand the answer to the mediation SDK and start that same load whether the bid
// succeeded or failed.
constexpr const char* MEDIATION_NETWORK = "maxm";

}  // namespace

AdMaxMAmazon::AdMaxMAmazon(std::unique_ptr<MediationSdk> mediation, std::unique_ptr<PreBidSdk> bids)
    : AdMaxM(std::move(mediation)), preBid(std::move(bids)) {}

AdMaxMAmazon::~AdMaxMAmazon() {
    // The bid answers reach the mediation SDK: they stop first, then the SDK, while this
    // adapter is still whole.
    bannerAdRequest.reset();
    interstitialAdRequest.reset();
    interstitialVideoAdRequest.reset();
    rewardedVideoAdRequest.reset();
    preBid.reset();
    StopSdk();
}

// The ids are read first because Initialize takes the application key from them. The base starts
// last, once the pre-bid SDK has its key and network name; without a pre-bid SDK only the base
// starts.
void AdMaxMAmazon::OnInit() {
    GetAmazonIds();
    if (preBid) {
        preBid->Initialize(amazonAppKey);
        preBid->SetMediationNetwork(MEDIATION_NETWORK);
    }
    AdMaxM::OnInit();
}

void AdMaxMAmazon::GetAmazonIds() {
    AdConfig* config = AdConfig::Instance();
    const OptionMap ids = config ? config->GetOpts("amazon_ids") : OptionMap{};
    if (!ids.empty()) {
        // Each unit id passes its current value as the fallback, so an absent option leaves the id
        // as it was. The application key falls back to an empty string instead.
        amazonBanner = AdConfig::GetOptAsString(ids, "amazon_b", amazonBanner);
        amazonBannerPad = AdConfig::GetOptAsString(ids, "amazon_b2", amazonBannerPad);
        amazonInterstitail = AdConfig::GetOptAsString(ids, "amazon_f", amazonInterstitail);
        amazonInterstitailVideo = AdConfig::GetOptAsString(ids, "amazon_f2", amazonInterstitailVideo);
        amazonVideo = AdConfig::GetOptAsString(ids, "amazon_v", amazonVideo);
        amazonAppKey = AdConfig::GetOptAsString(ids, "app_key", "");
    }
    // The application key is a credential: the log says only whether there is one.
    QXLog::Info(TAG, fmt::format("amazon idBanner:{},amazonBannerPad：{},idInterstitail:{},"
                                 "amazonInterstitailVideo:{},idVideo:{},appKey:{}",
                                 amazonBanner, amazonBannerPad, amazonInterstitail, amazonInterstitailVideo,
                                 amazonVideo, amazonAppKey.empty() ? "" : "(set)"));
}

void AdMaxMAmazon::OnRequestBanner() {
    ReqAmazonBanner();
}

void AdMaxMAmazon::OnRequestInterstitial() {
    AdConfig* config = AdConfig::Instance();
    const bool isIntiVideo = config != nullptr && config->BoolValue("amazon_inti_video");
    DebugLog(fmt::format("isIntiVieo:{}", BoolText(isIntiVideo)));
    if (isIntiVideo)
        ReqAmazonIntiVideo();
    else
        ReqAmazonInti();
}

void AdMaxMAmazon::OnRequestVideo() {
    ReqAmazonRewarded();
}

// Callers check PreBidReady first, since preBid is used here without a null test. The callbacks
// keep a reference to adUnitId, so it must name a string that outlives the request, never a
// temporary; the label is only a view and is copied into name.
void AdMaxMAmazon::Bid(std::unique_ptr<PreBidRequest>& slot, PreBidAdSize size, ExtraSetter setExtra,
                       const std::string& adUnitId, std::string_view label, void (AdMaxM::*load)()) {
    // A new bid replaces the pending one, whose answer is then dropped.
    slot = preBid->CreateRequest();
    slot->SetSize(std::move(size));
    const std::string name(label);
    slot->LoadAd(
        [this, setExtra, &adUnitId, name, load](const PreBidResponse& response) {
            // The extra is set before the load starts, so that this load can carry it. A missing
            // mediation SDK skips the extra but not the load.
            if (sdk) (sdk.get()->*setExtra)(adUnitId, EXTRA_BID_RESPONSE, response);
            DebugLog("Amazon " + name + " onSuccess");
            (this->*load)();
        },
        [this, setExtra, &adUnitId, name, load](const PreBidError& error) {
            if (sdk) (sdk.get()->*setExtra)(adUnitId, EXTRA_BID_ERROR, error);
            DebugLog("Amazon " + name + " onFailedWithError");
            (this->*load)();
        });
}

void AdMaxMAmazon::ReqAmazonBanner() {
    if (amazonBanner.empty() || !PreBidReady()) {
        ReqMaxBanner();
        return;
    }
    DebugLog("LoadAmazonBanner");
    // A tablet asks for 728x90 under amazonBannerPad; anything else, a missing mediation SDK
    // included, asks for 320x50 under amazonBanner.
    const bool tablet = sdk && sdk->IsTablet();
    Bid(bannerAdRequest,
        tablet ? PreBidAdSize::Banner(728, 90, amazonBannerPad) : PreBidAdSize::Banner(320, 50, amazonBanner),
        &MediationSdk::SetBannerLocalExtraParameter, idBanner, "banner", &AdMaxM::ReqMaxBanner);
}

void AdMaxMAmazon::ReqAmazonIntiVideo() {
    // This flag is separate from isFirstLoadInti, so the video and the plain interstitial each
    // have a single bid of their own.
    if (amazonInterstitailVideo.empty() || !PreBidReady() || !isFirstLoadIntiVideo) {
        ReqMaxInterstitial();
        return;
    }
    isFirstLoadIntiVideo = false;
    Bid(interstitialVideoAdRequest, PreBidAdSize::Video(320, 480, amazonInterstitailVideo),
        &MediationSdk::SetInterstitialLocalExtraParameter, idInterstitail, "interstitail",
        &AdMaxM::ReqMaxInterstitial);
}

void AdMaxMAmazon::ReqAmazonInti() {
    // Tested before the flag, so a request made while the pre-bid SDK is not ready does not use up
    // the one bid.
    if (amazonInterstitail.empty() || !PreBidReady()) {
        ReqMaxInterstitial();
        return;
    }
    DebugLog("LoadAmazonInti");
    if (!isFirstLoadInti) {
        ReqMaxInterstitial();
        return;
    }
    isFirstLoadInti = false;
    Bid(interstitialAdRequest, PreBidAdSize::Interstitial(amazonInterstitail),
        &MediationSdk::SetInterstitialLocalExtraParameter, idInterstitail, "interstitail",
        &AdMaxM::ReqMaxInterstitial);
}

void AdMaxMAmazon::ReqAmazonRewarded() {
    if (amazonVideo.empty() || !PreBidReady()) {
        ReqMaxVideo();
        return;
    }
    DebugLog("LoadAmazonRewarded");
    if (!isFirstLoadRewarded) {
        ReqMaxVideo();
        return;
    }
    // Cleared before the answer is known: a failed bid is not asked for again on later rewarded
    // loads.
    isFirstLoadRewarded = false;
    Bid(rewardedVideoAdRequest, PreBidAdSize::Video(320, 480, amazonVideo),
        &MediationSdk::SetRewardedAdLocalExtraParameter, idVideo, "video", &AdMaxM::ReqMaxVideo);
}

}  // namespace QX
