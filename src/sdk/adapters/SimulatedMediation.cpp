// SPDX-License-Identifier: MIT
// The stand-in mediation SDK. Sections: set-up · loads · full-screen adverts · banners ·
// dialogs and reports · views.
#include "sdk/adapters/SimulatedMediation.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "engine/Object.h"
#include "engine/Scene.h"
#include "sdk/adapters/SimulatedAdViews.h"
#include "sdk/ads/ObjectWatch.h"

namespace QX {

namespace {

// Plays the part of a mediation SDK: a unit goes from loading to ready or failed, and a
// full-screen one on through showing and back to idle. Calls change this state under `mutex` and
// set `viewsDirty`; answers are posted to the dispatcher and reach the listener on the network
// thread, without the lock. Once a frame the dispatcher's hook runs OnFrame, which counts down the
// reward and has SyncViews bring the engine objects in line with the state. Functions ending in
// Locked need the caller to hold `mutex`.
constexpr int NO_FILL = 204;
constexpr int NOT_INITIALIZED = -1;
constexpr int NOT_READY = -23;
constexpr const char* NETWORK_NAME = "Simulated";

std::uint32_t SeedOf(std::uint32_t seed) {
    // Seed 0 asks for a different run each time; any other value repeats the same sequence of
    // draws.
    return seed != 0 ? seed : std::random_device{}();
}

// Marks the object for destruction and forgets it.
void DestroyView(engine::Object*& slot) {
    // Read out first, because the slot is given up before the object is destroyed. An empty slot
    // destroys nothing.
    engine::Object* object = slot;
    ObjectWatch::Forget(slot);
    if (object != nullptr) object->Scene().Destroy(*object);
}

}  // namespace

// ---- set-up ----

SimulatedMediation::SimulatedMediation(SimulatedNetworkSettings s)
    : settings(s), random(SeedOf(s.seed)), dispatcher("mediation") {
    dispatcher.SetFrameHook([this](double time) { OnFrame(time); });
}

SimulatedMediation::~SimulatedMediation() {
    // The hook goes first, so no later frame can build views while they are being taken down.
    dispatcher.SetFrameHook(nullptr);
    // Banners, advert and dialogs are children of `viewsRoot`. Their slots are only dropped here,
    // and the root is the one object destroyed.
    for (auto& [unit, view] : bannerViews) ObjectWatch::Forget(view);
    ObjectWatch::Forget(advert);
    ObjectWatch::Forget(debugger);
    ObjectWatch::Forget(consent);
    DestroyView(viewsRoot);
    ObjectWatch::Forget(container);
}

void SimulatedMediation::SetAdContainer(engine::Object* newContainer) {
    if (newContainer == container) return;
    if (newContainer != nullptr)
        ObjectWatch::Watch(*newContainer, container);
    else
        ObjectWatch::Forget(container);
    // Views already made move to the new container instead of being rebuilt; with none, the root
    // is left without a parent.
    if (viewsRoot != nullptr) viewsRoot->SetParent(container);
    std::lock_guard lock(mutex);
    // OnFrame clears the mark even while there is no container and SyncViews returns at once.
    // Setting it again here makes the next frame catch up on what changed meanwhile.
    viewsDirty = true;
}

void SimulatedMediation::SetInitializedHandler(InitializedHandler handler) {
    std::lock_guard lock(mutex);
    initialized = std::move(handler);
}

void SimulatedMediation::SetListener(MediationListener* newListener) {
    std::lock_guard lock(mutex);
    listener = newListener;
}

void SimulatedMediation::SetSdkKey(std::string_view /*sdkKey*/) {
    // The stand-in needs no account; the key is neither kept nor logged.
}

void SimulatedMediation::InitializeSdk() {
    {
        std::lock_guard lock(mutex);
        // Only the first call counts; later ones bring no second answer.
        if (initStarted) return;
        initStarted = true;
    }
    dispatcher.Post(settings.initDelay, [this] {
        InitializedHandler handler;
        {
            std::lock_guard lock(mutex);
            isInitialized = true;
            // The debugger text tells "starting" from "initialised", so an open dialog has to be
            // refreshed.
            viewsDirty = true;
            // Read when the delay is over, so a handler set after InitializeSdk but before that
            // still gets the answer. It is called outside the lock and may call back into this
            // class.
            handler = initialized;
        }
        MediationSdkConfiguration configuration;
        configuration.consentDialogState = settings.consentApplies
                                               ? MediationConsentDialogState::Applies
                                               : MediationConsentDialogState::DoesNotApply;
        configuration.isTablet = settings.tablet;
        if (handler) handler(configuration);
    });
}

bool SimulatedMediation::IsInitialized() const {
    std::lock_guard lock(mutex);
    return isInitialized;
}

void SimulatedMediation::SetMuted(bool value) {
    std::lock_guard lock(mutex);
    muted = value;
}

bool SimulatedMediation::IsMuted() const {
    std::lock_guard lock(mutex);
    return muted;
}

void SimulatedMediation::Notify(double delay, std::function<void(MediationListener&)> call) {
    // May be called with `mutex` held: Post takes the dispatcher's own lock, and the dispatcher
    // runs neither jobs nor the hook under that lock, so the two are never taken in the opposite
    // order.
    dispatcher.Post(delay, [this, call = std::move(call)] {
        MediationListener* target = nullptr;
        {
            std::lock_guard lock(mutex);
            // The listener is looked up when the job runs, not when it is posted, so setting it to
            // null also silences answers still waiting.
            target = listener;
        }
        if (target != nullptr) call(*target);
    });
}

MediationAdInfo SimulatedMediation::InfoLocked(const std::string& adUnitId, const Unit& unit,
                                               double revenue) const {
    return {adUnitId, std::string(FormatName(unit.format)), NETWORK_NAME, "", revenue};
}

double SimulatedMediation::DrawRevenueLocked() {
    // Scales the draw to 0..1, both ends included, and then onto the range. With a range of 0.01
    // to 0.05, a draw of 0.5 gives 0.03.
    const double unit = static_cast<double>(random()) / static_cast<double>(std::mt19937::max());
    return settings.revenueMin + (settings.revenueMax - settings.revenueMin) * unit;
}

// ---- loads ----

void SimulatedMediation::LoadInterstitial(const std::string& adUnitId) {
    Load(adUnitId, Format::Interstitial);
}

void SimulatedMediation::LoadRewardedAd(const std::string& adUnitId) {
    Load(adUnitId, Format::Rewarded);
}

void SimulatedMediation::Load(const std::string& adUnitId, Format format) {
    std::lock_guard lock(mutex);
    // The first mention of a unit creates it; there is no separate registration.
    Unit& unit = units[adUnitId];
    unit.format = format;
    // A load in flight or an advert on screen stays as it is; a loaded one answers again.
    if (unit.state == UnitState::Loading || unit.state == UnitState::Showing) return;
    // The repeated answer counts no load and draws no random number, so it does not shift the
    // later results of a seeded run.
    if (unit.state == UnitState::Ready) {
        const MediationAdInfo info = InfoLocked(adUnitId, unit);
        Notify(0, [format, adUnitId, info](MediationListener& l) {
            if (format == Format::Interstitial)
                l.OnInterstitialLoaded(adUnitId, info);
            else
                l.OnRewardedLoaded(adUnitId, info);
        });
        return;
    }
    StartLoadLocked(adUnitId, unit);
}

void SimulatedMediation::StartLoadLocked(const std::string& adUnitId, Unit& unit) {
    unit.state = UnitState::Loading;
    // Each load of a banner may earn one impression, so the mark starts afresh.
    unit.paid = false;
    ++unit.loads;
    // CompleteLoad compares this number with the unit's latest and drops an answer that belongs to
    // an older load.
    const std::uint64_t generation = ++unit.generation;
    // The outcome is settled now and only reported after the latency. The remainder is 0 to 99, so
    // 100 percent always fills, 0 never does, and 70 fills for 0 to 69. Before initialisation
    // every load fails, without a draw.
    const bool fill = isInitialized && static_cast<int>(random() % 100) < settings.fillPercent;
    const double draw = static_cast<double>(random()) / static_cast<double>(std::mt19937::max());
    // Linear between the limits: 0.5 to 2.5 s with a draw of 0.25 gives 1.0 s.
    const double latency = settings.latencyMin + (settings.latencyMax - settings.latencyMin) * draw;
    viewsDirty = true;
    dispatcher.Post(latency,
                    [this, adUnitId, generation, fill] { CompleteLoad(adUnitId, generation, fill); });
}

void SimulatedMediation::CompleteLoad(const std::string& adUnitId, std::uint64_t generation, bool fill) {
    Format format = Format::Interstitial;
    MediationAdInfo info;
    MediationError error;
    MediationListener* target = nullptr;
    {
        std::lock_guard lock(mutex);
        auto it = units.find(adUnitId);
        // Only the load the unit is still waiting for may change its state or reach the listener.
        if (it == units.end() || it->second.generation != generation ||
            it->second.state != UnitState::Loading)
            return;
        Unit& unit = it->second;
        format = unit.format;
        unit.state = fill ? UnitState::Ready : UnitState::Failed;
        if (fill) ++unit.fills;
        info = InfoLocked(adUnitId, unit);
        error = isInitialized ? MediationError{NO_FILL, "No fill"}
                              : MediationError{NOT_INITIALIZED, "SDK not initialized"};
        viewsDirty = true;
        target = listener;
        // Pays only if ShowBanner came before the load finished. The payment is posted as a job of
        // its own, and the network has a single thread, so it arrives after the OnBannerLoaded
        // sent below.
        if (fill && format == Format::Banner) PayBannerLocked(adUnitId, unit);
    }
    // The state is already updated, so without a listener the unit still becomes ready or failed.
    // The calls below are made without the lock, and the listener may load or show from inside
    // them.
    if (target == nullptr) return;
    switch (format) {
        case Format::Interstitial:
            fill ? target->OnInterstitialLoaded(adUnitId, info)
                 : target->OnInterstitialLoadFailed(adUnitId, error);
            break;
        case Format::Rewarded:
            fill ? target->OnRewardedLoaded(adUnitId, info) : target->OnRewardedLoadFailed(adUnitId, error);
            break;
        case Format::Banner:
            fill ? target->OnBannerLoaded(adUnitId, info) : target->OnBannerLoadFailed(adUnitId, error);
            break;
    }
}

bool SimulatedMediation::IsInterstitialReady(const std::string& adUnitId) const {
    std::lock_guard lock(mutex);
    const auto it = units.find(adUnitId);
    // The format has to match as well: a loaded rewarded unit is not ready as an interstitial.
    return it != units.end() && it->second.format == Format::Interstitial &&
           it->second.state == UnitState::Ready;
}

bool SimulatedMediation::IsRewardedAdReady(const std::string& adUnitId) const {
    std::lock_guard lock(mutex);
    const auto it = units.find(adUnitId);
    return it != units.end() && it->second.format == Format::Rewarded && it->second.state == UnitState::Ready;
}

void SimulatedMediation::SetExtra(const std::string& adUnitId, Format format, const std::string& key,
                                  ExtraValue value) {
    std::lock_guard lock(mutex);
    Unit& unit = units[adUnitId];
    // Extras may come before the first load, which then finds them on the unit. Once a load has
    // been counted, the format is left alone.
    if (unit.loads == 0) unit.format = format;
    unit.extras[key] = std::move(value);
    viewsDirty = true;
}

void SimulatedMediation::SetInterstitialLocalExtraParameter(const std::string& adUnitId,
                                                            const std::string& key, ExtraValue value) {
    SetExtra(adUnitId, Format::Interstitial, key, std::move(value));
}

void SimulatedMediation::SetRewardedAdLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                          ExtraValue value) {
    SetExtra(adUnitId, Format::Rewarded, key, std::move(value));
}

void SimulatedMediation::SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                      ExtraValue value) {
    SetExtra(adUnitId, Format::Banner, key, std::move(value));
}

std::any SimulatedMediation::LocalExtraParameter(const std::string& adUnitId, const std::string& key) const {
    std::lock_guard lock(mutex);
    const auto unit = units.find(adUnitId);
    // An unknown unit or key gives an empty value; looking it up with find keeps the question from
    // creating a unit.
    if (unit == units.end()) return {};
    const auto extra = unit->second.extras.find(key);
    return extra == unit->second.extras.end() ? std::any{} : extra->second;
}

// ---- full-screen adverts ----

void SimulatedMediation::ShowInterstitial(const std::string& adUnitId) {
    ShowFullScreen(adUnitId, Format::Interstitial);
}

void SimulatedMediation::ShowRewardedAd(const std::string& adUnitId) {
    ShowFullScreen(adUnitId, Format::Rewarded);
}

void SimulatedMediation::ShowFullScreen(const std::string& adUnitId, Format format) {
    std::lock_guard lock(mutex);
    auto it = units.find(adUnitId);
    const bool ready =
        it != units.end() && it->second.format == format && it->second.state == UnitState::Ready;
    // Only one full-screen advert shows at a time. If A is showing and B is loaded, showing B
    // fails with "Another ad is showing" and B stays ready for later.
    if (!ready || !showingUnit.empty()) {
        const MediationError error{NOT_READY, ready ? "Another ad is showing" : "Ad not ready"};
        // The unit may be unknown, so a blank one carries the requested format into the info
        // without being added to the map.
        Unit probe;
        probe.format = format;
        const MediationAdInfo info = InfoLocked(adUnitId, probe);
        Notify(0, [format, adUnitId, error, info](MediationListener& l) {
            if (format == Format::Interstitial)
                l.OnInterstitialDisplayFailed(adUnitId, error, info);
            else
                l.OnRewardedDisplayFailed(adUnitId, error, info);
        });
        return;
    }
    Unit& unit = it->second;
    unit.state = UnitState::Showing;
    ++unit.shows;
    const double revenue = DrawRevenueLocked();
    unit.revenue += revenue;
    // A non-empty name here means that an advert is up; CloseAdvert clears it.
    showingUnit = adUnitId;
    rewardLeft = settings.rewardSeconds;
    rewardGranted = false;
    viewsDirty = true;
    const MediationAdInfo info = InfoLocked(adUnitId, unit);
    const MediationAdInfo paid = InfoLocked(adUnitId, unit, revenue);
    // Both calls travel in one job, so the listener gets the display before its revenue, with
    // nothing in between.
    Notify(0, [format, adUnitId, info, paid](MediationListener& l) {
        if (format == Format::Interstitial) {
            l.OnInterstitialDisplayed(adUnitId, info);
            l.OnInterstitialRevenuePaid(adUnitId, paid);
        } else {
            l.OnRewardedDisplayed(adUnitId, info);
            l.OnRewardedRevenuePaid(adUnitId, paid);
        }
    });
}

void SimulatedMediation::ClickAdvert() {
    std::lock_guard lock(mutex);
    const auto it = units.find(showingUnit);
    if (it == units.end()) return;
    const Format format = it->second.format;
    const MediationAdInfo info = InfoLocked(showingUnit, it->second);
    const std::string adUnitId = showingUnit;
    Notify(0, [format, adUnitId, info](MediationListener& l) {
        if (format == Format::Interstitial)
            l.OnInterstitialClicked(adUnitId, info);
        else
            l.OnRewardedClicked(adUnitId, info);
    });
}

void SimulatedMediation::CloseAdvert() {
    std::lock_guard lock(mutex);
    const auto it = units.find(showingUnit);
    if (it == units.end()) return;
    Unit& unit = it->second;
    // A shown ad is used up; the adapter loads the next one.
    unit.state = UnitState::Idle;
    const Format format = unit.format;
    const MediationAdInfo info = InfoLocked(showingUnit, unit);
    // Copied before the clear below, since the posted call needs the name later.
    const std::string adUnitId = showingUnit;
    showingUnit.clear();
    viewsDirty = true;
    // A reward already granted was posted earlier, so it reaches the listener before this. Closing
    // sooner ends the countdown, and no reward is sent.
    Notify(0, [format, adUnitId, info](MediationListener& l) {
        if (format == Format::Interstitial)
            l.OnInterstitialHidden(adUnitId, info);
        else
            l.OnRewardedHidden(adUnitId, info);
    });
}

std::string SimulatedMediation::ShowingUnit() const {
    std::lock_guard lock(mutex);
    return showingUnit;
}

// ---- banners ----

void SimulatedMediation::CreateBanner(const std::string& adUnitId, MediationBannerPosition position) {
    std::lock_guard lock(mutex);
    Unit& unit = units[adUnitId];
    unit.format = Format::Banner;
    unit.position = position;
    viewsDirty = true;
    // The load in flight goes on and will use the new position.
    if (unit.state == UnitState::Loading) return;
    // A banner that is already loaded is loaded anew; until that finishes, SyncViews leaves its
    // strip out.
    StartLoadLocked(adUnitId, unit);
}

void SimulatedMediation::SetBannerBackgroundColor(const std::string& adUnitId, unsigned argb) {
    std::lock_guard lock(mutex);
    units[adUnitId].background = argb;
}

void SimulatedMediation::ShowBanner(const std::string& adUnitId) {
    std::lock_guard lock(mutex);
    const auto it = units.find(adUnitId);
    if (it == units.end() || it->second.format != Format::Banner) return;
    // May be set before the load is done; the strip appears once the unit is ready as well.
    it->second.visible = true;
    viewsDirty = true;
    PayBannerLocked(adUnitId, it->second);
}

void SimulatedMediation::HideBanner(const std::string& adUnitId) {
    std::lock_guard lock(mutex);
    const auto it = units.find(adUnitId);
    if (it == units.end()) return;
    // `paid` is kept, so hiding and showing the same loaded banner does not earn twice.
    it->second.visible = false;
    viewsDirty = true;
}

void SimulatedMediation::PayBannerLocked(const std::string& adUnitId, Unit& unit) {
    // ShowBanner and CompleteLoad both come here. Whichever finds the banner visible and ready
    // pays, and `paid` limits it to one impression per load.
    if (unit.paid || !unit.visible || unit.state != UnitState::Ready) return;
    unit.paid = true;
    const double revenue = DrawRevenueLocked();
    unit.revenue += revenue;
    ++unit.shows;
    const MediationAdInfo paid = InfoLocked(adUnitId, unit, revenue);
    Notify(0, [adUnitId, paid](MediationListener& l) { l.OnBannerRevenuePaid(adUnitId, paid); });
}

// ---- dialogs and reports ----

void SimulatedMediation::ShowConsentDialog() {
    std::lock_guard lock(mutex);
    // Only the wish is recorded; SyncViews makes the dialog in the next frame, so no engine object
    // is touched here.
    consentOpen = true;
    viewsDirty = true;
}

void SimulatedMediation::ShowMediationDebugger() {
    std::lock_guard lock(mutex);
    debuggerOpen = true;
    viewsDirty = true;
}

std::string_view SimulatedMediation::FormatName(Format format) {
    switch (format) {
        case Format::Interstitial:
            return "INTER";
        case Format::Rewarded:
            return "REWARDED";
        case Format::Banner:
            return "BANNER";
    }
    return "INTER";
}

std::string_view SimulatedMediation::StateName(UnitState state) {
    switch (state) {
        case UnitState::Idle:
            return "idle";
        case UnitState::Loading:
            return "loading";
        case UnitState::Ready:
            return "ready";
        case UnitState::Failed:
            return "failed";
        case UnitState::Showing:
            return "showing";
    }
    return "idle";
}

std::vector<SimulatedMediation::UnitReport> SimulatedMediation::Units() const {
    // The reports are copies, so the caller can read them without the lock while loads go on.
    std::lock_guard lock(mutex);
    std::vector<UnitReport> reports;
    for (const auto& [id, unit] : units) {
        reports.push_back({id, std::string(FormatName(unit.format)), std::string(StateName(unit.state)),
                           unit.loads, unit.fills, unit.shows, unit.revenue, unit.visible,
                           static_cast<int>(unit.extras.size())});
    }
    return reports;
}

std::string SimulatedMediation::DebuggerText() const {
    // IsInitialized and Units take the lock themselves, so this must be called without holding it.
    std::string text = fmt::format("Simulated mediation SDK, {}\nfill {}%, load {:.1f}-{:.1f} s\n\n",
                                   IsInitialized() ? "initialised" : "starting", settings.fillPercent,
                                   settings.latencyMin, settings.latencyMax);
    const auto reports = Units();
    if (reports.empty()) text += "No ad units yet.";
    for (const UnitReport& r : reports) {
        text += fmt::format("{} {}: {}{}\n  loads {}, fills {}, impressions {}, revenue ${:.4f}{}\n",
                            r.format, r.adUnitId, r.state, r.bannerVisible ? " (on screen)" : "", r.loads,
                            r.fills, r.shows, r.revenue, r.extras > 0 ? ", pre-bid attached" : "");
    }
    return text;
}

// ---- views ----

void SimulatedMediation::OnFrame(double time) {
    // A negative `lastFrame` means no frame has been seen yet. The first one then counts as 0 s
    // rather than as the whole time on the clock.
    const double elapsed = lastFrame < 0 ? 0 : time - lastFrame;
    lastFrame = time;
    {
        std::lock_guard lock(mutex);
        const auto it = units.find(showingUnit);
        // Only a rewarded advert counts down, and `rewardGranted` keeps the reward to one per
        // showing.
        if (it != units.end() && it->second.format == Format::Rewarded && !rewardGranted) {
            rewardLeft -= elapsed;
            if (rewardLeft <= 0) {
                rewardGranted = true;
                viewsDirty = true;
                const MediationAdInfo info = InfoLocked(showingUnit, it->second);
                const std::string adUnitId = showingUnit;
                Notify(0, [adUnitId, info](MediationListener& l) {
                    l.OnRewardedReceivedReward(adUnitId, {"reward", 1}, info);
                });
            } else if (static_cast<int>(std::ceil(rewardLeft)) != advertSeconds) {
                viewsDirty = true;
            }
        }
        if (!viewsDirty) return;
        // Cleared before the sync, so a change made by the network thread meanwhile sets it again
        // and the next frame picks it up.
        viewsDirty = false;
    }
    // Called after the lock is released, because SyncViews takes it itself.
    SyncViews();
}

void SimulatedMediation::SyncViews() {
    if (container == nullptr) return;
    if (viewsRoot == nullptr) {
        engine::Object& root = container->Scene().CreateObject("SimulatedAds", container);
        root.Transform().Stretch();
        ObjectWatch::Watch(root, viewsRoot);
    }
    viewsRoot->SetAsLastSibling();

    std::string showing;
    Format showingFormat = Format::Interstitial;
    bool granted = false;
    double left = 0;
    bool openDebugger = false;
    bool openConsent = false;
    std::map<std::string, bool> bannersOnScreen;  // unit -> at the top
    {
        // Everything the views depend on is copied in one go, and the objects are then built from
        // the copy without holding up the network thread.
        std::lock_guard lock(mutex);
        showing = showingUnit;
        if (const auto it = units.find(showing); it != units.end()) showingFormat = it->second.format;
        granted = rewardGranted;
        left = rewardLeft;
        openDebugger = debuggerOpen;
        openConsent = consentOpen;
        for (const auto& [id, unit] : units)
            if (unit.format == Format::Banner && unit.visible && unit.state == UnitState::Ready)
                bannersOnScreen[id] = unit.position == MediationBannerPosition::TopCenter;
    }

    for (auto& [id, view] : bannerViews)
        if (!bannersOnScreen.contains(id)) DestroyView(view);
    for (const auto& [id, top] : bannersOnScreen) {
        engine::Object*& view = bannerViews[id];
        if (view != nullptr) continue;
        // The click handler outlives `bannersOnScreen`, so it gets its own copy of the name and
        // looks the unit up again at each click.
        const std::string unit = id;
        engine::Object& strip = SimulatedAdViews::MakeBanner(*viewsRoot, id, top, [this, unit] {
            std::lock_guard lock(mutex);
            const auto found = units.find(unit);
            if (found == units.end()) return;
            const MediationAdInfo info = InfoLocked(unit, found->second);
            Notify(0, [unit, info](MediationListener& l) { l.OnBannerClicked(unit, info); });
        });
        ObjectWatch::Watch(strip, view);
    }

    // Covers both cases: the advert was closed, so `showing` is empty, or another unit has taken
    // its place.
    if (advert != nullptr && advertUnit != showing) DestroyView(advert);
    if (!showing.empty()) {
        const bool rewarded = showingFormat == Format::Rewarded;
        if (advert == nullptr) {
            engine::Object& made = SimulatedAdViews::MakeAdvert(
                *viewsRoot, rewarded ? "Rewarded video" : "Interstitial", showing, [this] { ClickAdvert(); },
                [this] { CloseAdvert(); });
            ObjectWatch::Watch(made, advert);
            advertUnit = showing;
        }
        // Rounded up, so 2.3 s read as 3 and the text does not reach 0 while time is left. OnFrame
        // compares against this value.
        advertSeconds = static_cast<int>(std::ceil(left));
        std::string countdown;
        // An interstitial has no reward, and its countdown text stays empty.
        if (rewarded)
            countdown = granted ? "Reward earned - close when you like"
                                : fmt::format("Reward in {} s (closing now gives none)", advertSeconds);
        SimulatedAdViews::SetCountdown(*advert, countdown);
        advert->SetAsLastSibling();
    }

    if (openDebugger) {
        if (debugger == nullptr) {
            engine::Object& made = SimulatedAdViews::MakeDialog(*viewsRoot, "MediationDebugger",
                                                                "Mediation debugger (test)", "", [this] {
                                                                    std::lock_guard lock(mutex);
                                                                    // The handler only changes the flag; the next frame
                                                                    // destroys the dialog, so its button is not removed
                                                                    // in the middle of its own click.
                                                                    debuggerOpen = false;
                                                                    viewsDirty = true;
                                                                });
            ObjectWatch::Watch(made, debugger);
        }
        // Rewritten at each sync, so new loads, shows and revenue appear while the dialog is open.
        SimulatedAdViews::SetDialogBody(*debugger, DebuggerText());
    } else if (debugger != nullptr) {
        DestroyView(debugger);
    }

    // Unlike the debugger, this text never changes, so an open dialog needs no refresh.
    if (openConsent && consent == nullptr) {
        engine::Object& made = SimulatedAdViews::MakeDialog(
            *viewsRoot, "TestConsent", "Consent (test)",
            "The simulated mediation SDK asks for consent here.\nNothing is collected.", [this] {
                std::lock_guard lock(mutex);
                consentOpen = false;
                viewsDirty = true;
            });
        ObjectWatch::Watch(made, consent);
    } else if (!openConsent && consent != nullptr) {
        DestroyView(consent);
    }
}

}  // namespace QX
