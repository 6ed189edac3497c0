// SPDX-License-Identifier: MIT
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "sdk/adapters/MediationSdk.h"
#include "sdk/adapters/SimulatedDispatcher.h"
#include "sdk/adapters/SimulatedNetworkSettings.h"

namespace QX {

// A stand-in for the mediation SDK: it starts after `initDelay`, fills each load by the fill
// rate after a latency drawn from the settings, and sends every notification from its own
// thread. A shown interstitial or rewarded ad is a full-screen test advert in the ad
// container (a rewarded one counts down before it pays), a shown banner a labelled strip,
// and every impression reports a simulated revenue. Callable from any thread; its views are
// made on the main thread.
class SimulatedMediation : public MediationSdk {
public:
    explicit SimulatedMediation(SimulatedNetworkSettings settings);
    ~SimulatedMediation() override;

    void SetAdContainer(engine::Object* container) override;
    void SetInitializedHandler(InitializedHandler handler) override;
    void SetListener(MediationListener* listener) override;
    void SetSdkKey(std::string_view sdkKey) override;
    void InitializeSdk() override;
    bool IsInitialized() const override;
    bool IsTablet() const override { return settings.tablet; }
    void SetMuted(bool muted) override;

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;
    void SetInterstitialLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                            ExtraValue value) override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId) override;
    void SetRewardedAdLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                          ExtraValue value) override;

    void CreateBanner(const std::string& adUnitId, MediationBannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, unsigned argb) override;
    void SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                      ExtraValue value) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    void ShowConsentDialog() override;
    void ShowMediationDebugger() override;

    // What the debugger lists, one entry per unit.
    struct UnitReport {
        std::string adUnitId;
        std::string format;
        std::string state;
        int loads = 0;
        int fills = 0;
        int shows = 0;
        double revenue = 0;
        bool bannerVisible = false;
        int extras = 0;  // local extra parameters handed over
    };
    std::vector<UnitReport> Units() const;
    // The unit of the advert on screen, or "".
    std::string ShowingUnit() const;
    bool IsMuted() const;
    // A local extra parameter of a unit (empty when none).
    std::any LocalExtraParameter(const std::string& adUnitId, const std::string& key) const;
    // What the advert's buttons do, callable from code (main thread).
    void ClickAdvert();
    void CloseAdvert();
    SimulatedDispatcher& Dispatcher() { return dispatcher; }

private:
    enum class Format { Interstitial, Rewarded, Banner };
    enum class UnitState { Idle, Loading, Ready, Failed, Showing };
    struct Unit {
        Format format = Format::Interstitial;
        UnitState state = UnitState::Idle;
        MediationBannerPosition position = MediationBannerPosition::BottomCenter;
        unsigned background = 0;
        bool visible = false;
        bool paid = false;
        std::uint64_t generation = 0;
        int loads = 0;
        int fills = 0;
        int shows = 0;
        double revenue = 0;
        std::map<std::string, ExtraValue> extras;
    };

    static std::string_view FormatName(Format format);
    static std::string_view StateName(UnitState state);
    MediationAdInfo InfoLocked(const std::string& adUnitId, const Unit& unit, double revenue = 0) const;
    void Load(const std::string& adUnitId, Format format);
    void StartLoadLocked(const std::string& adUnitId, Unit& unit);
    void CompleteLoad(const std::string& adUnitId, std::uint64_t generation, bool fill);
    void ShowFullScreen(const std::string& adUnitId, Format format);
    void SetExtra(const std::string& adUnitId, Format format, const std::string& key, ExtraValue value);
    // Pays the banner's impression once per load, when it is loaded and on screen.
    void PayBannerLocked(const std::string& adUnitId, Unit& unit);
    double DrawRevenueLocked();
    // Any thread: a notification to the listener, on the network thread.
    void Notify(double delay, std::function<void(MediationListener&)> call);

    // Main thread, every frame: the rewarded countdown and the views.
    void OnFrame(double time);
    void SyncViews();
    std::string DebuggerText() const;

    const SimulatedNetworkSettings settings;
    mutable std::mutex mutex;
    std::mt19937 random;
    std::map<std::string, Unit> units;
    MediationListener* listener = nullptr;
    InitializedHandler initialized;
    bool initStarted = false;
    bool isInitialized = false;
    bool muted = false;
    std::string showingUnit;
    double rewardLeft = 0;
    bool rewardGranted = false;
    bool debuggerOpen = false;
    bool consentOpen = false;
    bool viewsDirty = true;

    // Main thread only. Each pointer is cleared when its object goes (ObjectWatch).
    double lastFrame = -1;
    engine::Object* container = nullptr;
    engine::Object* viewsRoot = nullptr;
    engine::Object* advert = nullptr;
    std::string advertUnit;
    int advertSeconds = -1;
    engine::Object* debugger = nullptr;
    engine::Object* consent = nullptr;
    std::map<std::string, engine::Object*> bannerViews;

    // Last, so it goes first: its thread stops before anything it uses.
    SimulatedDispatcher dispatcher;
};

}  // namespace QX
