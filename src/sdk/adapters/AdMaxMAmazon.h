// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sdk/adapters/AdMaxM.h"
#include "sdk/adapters/PreBidSdk.h"

namespace QX {

// The mediation adapter with pre-bids ("maxmam"): before a load it asks the pre-bid SDK for a
// bid and hands the answer (response or error) to the mediation SDK as a local extra
// parameter of the unit. Every banner request carries a fresh bid; only the first
// interstitial and the first rewarded load of a run do.
class AdMaxMAmazon : public AdMaxM {
public:
    AdMaxMAmazon(std::unique_ptr<MediationSdk> sdk, std::unique_ptr<PreBidSdk> preBid);
    ~AdMaxMAmazon() override;

    std::string ToString() const override { return "maxmam"; }
    void OnInit() override;
    void OnRequestBanner() override;
    void OnRequestInterstitial() override;
    void OnRequestVideo() override;

    void GetAmazonIds();
    void ReqAmazonBanner();
    void ReqAmazonInti();
    void ReqAmazonIntiVideo();
    void ReqAmazonRewarded();

    std::string amazonBanner;
    std::string amazonBannerPad;
    std::string amazonInterstitail;
    std::string amazonInterstitailVideo;
    std::string amazonVideo;
    // Never written to the log.
    std::string amazonAppKey;
    bool isFirstLoadInti = true;
    bool isFirstLoadIntiVideo = true;
    bool isFirstLoadRewarded = true;

    PreBidSdk* PreBid() const { return preBid.get(); }

private:
    using ExtraSetter = void (MediationSdk::*)(const std::string&, const std::string&,
                                               MediationSdk::ExtraValue);

    bool PreBidReady() const { return preBid && preBid->IsInitialized(); }
    // Asks for a bid into `slot`; its answer goes to the unit as an extra parameter, then `load` runs.
    void Bid(std::unique_ptr<PreBidRequest>& slot, PreBidAdSize size, ExtraSetter setExtra,
             const std::string& adUnitId, std::string_view label, void (AdMaxM::*load)());

    std::unique_ptr<PreBidSdk> preBid;
    std::unique_ptr<PreBidRequest> bannerAdRequest;
    std::unique_ptr<PreBidRequest> interstitialAdRequest;
    std::unique_ptr<PreBidRequest> interstitialVideoAdRequest;
    std::unique_ptr<PreBidRequest> rewardedVideoAdRequest;
};

}  // namespace QX
