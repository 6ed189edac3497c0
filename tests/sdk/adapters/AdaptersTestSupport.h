// SPDX-License-Identifier: MIT
#pragma once

// Fixtures of the adapters' tests: a scripted mediation SDK and a scripted pre-bid SDK that
// note every call and let the test send their notifications (from any thread), and a world
// whose scheduler runs the mediation adapters over them.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "sdk/adapters/AdMaxM.h"
#include "sdk/adapters/AdMaxMAmazon.h"
#include "sdk/adapters/MediationSdk.h"
#include "sdk/adapters/PreBidSdk.h"
#include "sdk/ads/AdsTestSupport.h"

namespace AdaptersTest {

// Replaces both ad SDKs so that tests can drive the adapters by script. Calls from an adapter are
// kept as strings or as bid requests, and nothing happens in reply until the test sends a
// notification on a short-lived thread that is joined before the helper returns. MaxWorld creates
// the fakes when the scheduler asks for its adapter, hands their ownership over and keeps plain
// pointers, so StartMax comes first. CompleteInit then starts the adapter, and FromThread and
// Answer deliver results. One mutex guards the call lists, handler, listener and ready units of
// FakeMediation, which are reached from several threads.
class FakeMediation : public QX::MediationSdk {
public:
    void SetAdContainer(engine::Object* c) override { Note("container", c ? "set" : "none"); }
    void SetInitializedHandler(InitializedHandler h) override {
        std::lock_guard lock(mutex);
        handler = std::move(h);
    }
    void SetListener(QX::MediationListener* l) override {
        std::lock_guard lock(mutex);
        listener = l;
    }
    // The value of the key is not noted, only that one was given.
    void SetSdkKey(std::string_view) override { Note("key"); }
    // Does not finish the start-up: the handler waits for CompleteInit, so the test picks the
    // moment.
    void InitializeSdk() override { Note("initialize"); }
    // True even before CompleteInit, so the handler is what marks the start in these tests.
    bool IsInitialized() const override { return true; }
    bool IsTablet() const override { return tablet; }
    void SetMuted(bool m) override { Note("muted", m ? "true" : "false"); }
    // Neither makes the unit ready nor reports a result. Tests do that with SetReady and
    // FromThread.
    void LoadInterstitial(const std::string& unit) override { Note("load interstitial", unit); }
    bool IsInterstitialReady(const std::string& unit) const override { return Ready(unit); }
    void ShowInterstitial(const std::string& unit) override { Note("show interstitial", unit); }
    void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                            ExtraValue v) override {
        Extra("interstitial", unit, key, std::move(v));
    }
    void LoadRewardedAd(const std::string& unit) override { Note("load rewarded", unit); }
    bool IsRewardedAdReady(const std::string& unit) const override { return Ready(unit); }
    void ShowRewardedAd(const std::string& unit) override { Note("show rewarded", unit); }
    void SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key,
                                          ExtraValue v) override {
        Extra("rewarded", unit, key, std::move(v));
    }
    // Any position other than TopCenter is noted as "bottom".
    void CreateBanner(const std::string& unit, QX::MediationBannerPosition position) override {
        Note("create banner",
             unit + (position == QX::MediationBannerPosition::TopCenter ? " top" : " bottom"));
    }
    void SetBannerBackgroundColor(const std::string& unit, unsigned argb) override {
        Note("banner background", unit + " " + std::to_string(argb));
    }
    void SetBannerLocalExtraParameter(const std::string& unit, const std::string& key,
                                      ExtraValue v) override {
        Extra("banner", unit, key, std::move(v));
    }
    void ShowBanner(const std::string& unit) override { Note("show banner", unit); }
    void HideBanner(const std::string& unit) override { Note("hide banner", unit); }
    void ShowConsentDialog() override { Note("consent dialog"); }
    void ShowMediationDebugger() override { Note("debugger"); }

    // Sends the start-up notification from another thread, as the SDK would.
    void CompleteInit(QX::MediationConsentDialogState state = QX::MediationConsentDialogState::DoesNotApply) {
        // The handler is copied under the lock and called without it, because it calls back into
        // SetListener, which takes the same non-recursive mutex. It must have been set, since
        // calling an empty function would throw on the new thread and end the program.
        InitializedHandler h;
        {
            std::lock_guard lock(mutex);
            h = handler;
        }
        QX::MediationSdkConfiguration configuration;
        configuration.consentDialogState = state;
        // Joining keeps the captured locals alive and makes the effects visible to the caller on
        // return.
        std::thread([&] { h(configuration); }).join();
    }
    // Runs `send` with the listener on another thread.
    void FromThread(const std::function<void(QX::MediationListener&)>& send) {
        QX::MediationListener* l = nullptr;
        {
            std::lock_guard lock(mutex);
            l = listener;
        }
        // A failed assertion leaves only this helper. The test goes on, with the failure recorded.
        ASSERT_NE(l, nullptr) << "no listener: the adapter has not subscribed";
        std::thread([&] { send(*l); }).join();
    }

    std::vector<std::string> Calls() const {
        std::lock_guard lock(mutex);
        return calls;
    }
    int Count(const std::string& call) const {
        // Whole strings are compared, so "load interstitial" does not count "load interstitial F".
        const auto all = Calls();
        return static_cast<int>(std::count(all.begin(), all.end(), call));
    }
    // Interstitial and rewarded units share one set, so their ids must differ to be told apart.
    void SetReady(const std::string& unit, bool ready) {
        std::lock_guard lock(mutex);
        if (ready)
            readyUnits.insert(unit);
        else
            readyUnits.erase(unit);
    }
    bool HasListener() const {
        std::lock_guard lock(mutex);
        return listener != nullptr;
    }
    std::vector<std::string> Extras() const {
        std::lock_guard lock(mutex);
        return extras;
    }

    // Not guarded by the mutex, so it is set while no helper thread runs.
    bool tablet = false;

private:
    // Takes the mutex itself, so callers must not hold it. "load rewarded" with "V" becomes "load
    // rewarded V", and an empty detail adds no trailing space.
    void Note(const std::string& what, const std::string& detail = "") {
        std::lock_guard lock(mutex);
        calls.push_back(detail.empty() ? what : what + " " + detail);
    }
    // Extras have a list of their own, so their order relative to the calls is not kept.
    void Extra(const std::string& format, const std::string& unit, const std::string& key,
               const ExtraValue& v) {
        std::string kind = "?";
        // The pointer form of any_cast gives null on another type instead of throwing, so the cast
        // by value is reached only when it fits. A response for slot PB on banner B ends up as
        // "banner B amazon_ad_response response PB", and other types stay "?".
        if (std::any_cast<QX::PreBidResponse>(&v))
            kind = "response " + std::any_cast<QX::PreBidResponse>(v).slotId;
        if (std::any_cast<QX::PreBidError>(&v)) kind = "error " + std::any_cast<QX::PreBidError>(v).message;
        std::lock_guard lock(mutex);
        extras.push_back(format + " " + unit + " " + key + " " + kind);
    }
    bool Ready(const std::string& unit) const {
        std::lock_guard lock(mutex);
        return readyUnits.contains(unit);
    }

    // Mutable so that the const readers can lock it too.
    mutable std::mutex mutex;
    InitializedHandler handler;
    // Not owned. It stays null until the adapter subscribes.
    QX::MediationListener* listener = nullptr;
    std::vector<std::string> calls;
    std::vector<std::string> extras;
    std::set<std::string> readyUnits;
};

class FakePreBid : public QX::PreBidSdk {
public:
    // The callbacks are held here and not in the request, so a bid can be answered even after its
    // request object is gone.
    struct Asked {
        QX::PreBidAdSize size;
        QX::PreBidRequest::Success success;
        QX::PreBidRequest::Failure failure;
    };

    // An empty key leaves the SDK uninitialized, which is how a start without a key is played.
    void Initialize(std::string_view appKey) override { initialized = !appKey.empty(); }
    bool IsInitialized() const override { return initialized; }
    void SetMediationNetwork(std::string_view network) override { mediationNetwork = network; }
    std::unique_ptr<QX::PreBidRequest> CreateRequest() override { return std::make_unique<Request>(*this); }

    // Answers bid `index` from another thread.
    void Answer(std::size_t index, bool success) {
        // An index that was never asked for throws here, on the test's own thread.
        const Asked& a = asked.at(index);
        std::thread([&] {
            if (success)
                a.success({a.size.slotId, "bid", 2.0});
            else
                a.failure({204, "no bid"});
        }).join();
    }

    bool initialized = false;
    std::string mediationNetwork;
    std::vector<Asked> asked;

private:
    class Request : public QX::PreBidRequest {
    public:
        explicit Request(FakePreBid& owner) : owner(owner) {}
        void SetSize(QX::PreBidAdSize s) override { size = std::move(s); }
        void LoadAd(Success onSuccess, Failure onFailure) override {
            // A bid counts as asked only here, so a request that is created but not loaded does
            // not appear.
            owner.asked.push_back({size, std::move(onSuccess), std::move(onFailure)});
        }

    private:
        // The request refers to the fake that made it, which must outlive it.
        FakePreBid& owner;
        QX::PreBidAdSize size;
    };
};

// Everything on for the adapter "maxm" or "maxmam", in mediation mode.
inline AdsTest::Options MaxOptions(const std::string& name) {
    // The name becomes the prefix of the keys: "maxm" gives maxm_ids with
    // "maxm_b=B;maxm_f=F;maxm_v=V". No retry_times is set, so tests of retries replace ad_opts.
    return {
        {"adm_provider", name + "=1"},
        {"ad_opts", "banner_on=1;full_on=1;rewardedvideo_on=1;mediation=1"},
        {"full_opts_extra", "times=1;delay=0"},
        {name + "_ids", name + "_b=B;" + name + "_f=F;" + name + "_v=V;app_key=mediation-secret"},
        {"amazon_ids", "amazon_b=PB;amazon_b2=PB2;amazon_f=PF;amazon_f2=PF2;amazon_v=PV;app_key=bid-secret"},
        {"banner_opts", name + "_b=1"},
        {"full_opts", name + "_f=1"},
        {"video_opts", name + "_v=1"},
    };
}

// A scheduler running one mediation adapter over the scripted SDKs.
class MaxWorld : public AdsTest::World {
public:
    QX::AdSdk& StartMax(AdsTest::Options options, bool withPreBid = false) {
        Configure(std::move(options));
        QX::AdSdk& sdk = Sdk();
        sdk.Init(
            &canvas,
            [this, withPreBid](const std::string&) -> std::unique_ptr<QX::AdBase> {
                auto fake = std::make_unique<FakeMediation>();
                // The pointer is taken before the move below, which leaves the unique_ptr null.
                mediation = fake.get();
                if (!withPreBid) {
                    auto made = std::make_unique<QX::AdMaxM>(std::move(fake));
                    adapter = made.get();
                    return made;
                }
                auto bids = std::make_unique<FakePreBid>();
                preBid = bids.get();
                auto made = std::make_unique<QX::AdMaxMAmazon>(std::move(fake), std::move(bids));
                adapter = made.get();
                return made;
            },
            true);
        return sdk;
    }

    // These three are not owned and are null until StartMax. They are valid only while the adapter
    // lives, and preBid stays null unless pre-bid was asked for.
    FakeMediation* mediation = nullptr;
    FakePreBid* preBid = nullptr;
    QX::AdMaxM* adapter = nullptr;
};

}  // namespace AdaptersTest
