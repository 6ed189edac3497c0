// SPDX-License-Identifier: MIT
#pragma once

// The pre-bid SDK as the pre-bid adapter uses it: start-up with an application key, the
// mediation network it bids for, and one bid request per slot whose answer (a response or
// an error) is handed to the mediation SDK. Answers may arrive on any thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace QX {

struct PreBidAdSize {
    enum class Kind { Banner, Interstitial, Video };
    Kind kind = Kind::Banner;
    int width = 0;  // 0 for a display interstitial, which fills the screen
    int height = 0;
    std::string slotId;

    static PreBidAdSize Banner(int width, int height, std::string slot) {
        return {Kind::Banner, width, height, std::move(slot)};
    }
    static PreBidAdSize Interstitial(std::string slot) { return {Kind::Interstitial, 0, 0, std::move(slot)}; }
    static PreBidAdSize Video(int width, int height, std::string slot) {
        return {Kind::Video, width, height, std::move(slot)};
    }
};

struct PreBidResponse {
    std::string slotId;
    std::string bidId;
    double price = 0;  // US dollars per thousand impressions
};

struct PreBidError {
    int code = 0;
    std::string message;
};

// One bid; destroying the request drops an answer that has not come yet.
class PreBidRequest {
public:
    using Success = std::function<void(const PreBidResponse&)>;
    using Failure = std::function<void(const PreBidError&)>;

    virtual ~PreBidRequest() = default;
    virtual void SetSize(PreBidAdSize size) = 0;
    // Exactly one of the two is called, at most once.
    virtual void LoadAd(Success onSuccess, Failure onFailure) = 0;
};

class PreBidSdk {
public:
    virtual ~PreBidSdk() = default;
    virtual void Initialize(std::string_view appKey) = 0;
    virtual bool IsInitialized() const = 0;
    // The mediation network the bids are handed to.
    virtual void SetMediationNetwork(std::string_view network) = 0;
    virtual std::unique_ptr<PreBidRequest> CreateRequest() = 0;
};

}  // namespace QX
