// SPDX-License-Identifier: MIT
// AdLogicManager: the start-up order, the adapter factory and the ad-break screen.
#include "sdk/adapters/AdLogicManager.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "sdk/adapters/AdMaxMAmazon.h"
#include "sdk/adapters/AnalyticsManager.h"
#include "sdk/adapters/JsonLineAnalytics.h"
#include "sdk/adapters/NotificationManager.h"
#include "sdk/adapters/SimulatedAdapters.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/BoolText.h"
#include "sdk/ads/PackageInstalledUtils.h"
#include "sdk/ads/PlatformUtilsAbstract.h"
#include "sdk/core/AdConfig.h"
#include "sdk/core/AdUtils.h"
#include "sdk/core/CloudRemoteConfig.h"
#include "sdk/core/DefaultConfig.h"
#include "sdk/core/EngineRemoteConfig.h"
#include "sdk/core/QXLog.h"
#include "sdk/selfpromo/SelfAd.h"
#include "sdk/ui/QXAdBreak.h"

namespace QX {

// Brings the SDK up in two halves. Init reads the settings, keeps its arguments in fields and asks
// the dependency check; the answer travels through the main-thread queue to OnDependencies, which
// runs the remaining steps from those fields and ends by starting the StartAds task. A failed
// check does not stop the start-up: it only leaves out the parts that need firebaseReady. StartAds
// then gives AdSdk two callbacks into this object, one making adapters by name and one making the
// ad-break screen.
AdLogicManager::AdLogicManager() = default;

// An answer already posted to the main thread may still be queued here. It holds only a weak
// reference to alive, which goes with this object's members, so it finds the reference expired and
// does nothing.
AdLogicManager::~AdLogicManager() {
    // The check's thread ends before anything it could reach goes.
    dependencyCheck.reset();
}

// Points into the static optional, so the next InitSetting replaces what the caller sees through
// it; copy values that must last.
const QXSdkSettings* AdLogicManager::Settings() {
    return settings ? &*settings : nullptr;
}

// Has an effect only before Init, which asks the check once and falls back to LocalServicesCheck
// when none was set.
void AdLogicManager::SetDependencyCheck(std::unique_ptr<ServicesDependencyCheck> check) {
    dependencyCheck = std::move(check);
}

// ---- start-up ----

void AdLogicManager::Init(engine::Object* canvas) {
    Init(canvas, 0.0f, nullptr, false, true);
}
void AdLogicManager::Init(engine::Object* canvas, bool showBanner) {
    Init(canvas, 0.0f, nullptr, false, showBanner);
}
// The argument's type alone picks the overload: 1.5f comes here and true goes to the banner
// overload, while a plain 1.5 converts equally well to both and does not compile.
void AdLogicManager::Init(engine::Object* canvas, float delayInitAds) {
    Init(canvas, delayInitAds, nullptr, false, true);
}
void AdLogicManager::Init(engine::Object* canvas, NotificationSettingCallback ntfSettingCallback) {
    Init(canvas, 0.0f, std::move(ntfSettingCallback), false, true);
}

void AdLogicManager::Init(engine::Object* canvas, float /*delayInitAds*/,
                          NotificationSettingCallback ntfSettingCallback, bool skipNtf, bool showBanner) {
    if (inited) return;
    // Runs before the first integration log line, so the log mask from the settings file already
    // applies to the lines below.
    InitSetting();

    QXLog::IntegrationLog("Init...");
    canvasGo = canvas;
    notificationSettingCallback = std::move(ntfSettingCallback);
    initSkipNtf = skipNtf;
    autoShowBanner = showBanner;
    // Set before the answer arrives, so a second Init during the wait also returns at once. It
    // means that start-up began, not that the ads are ready.
    inited = true;

    PackageInstalledUtils::Init(std::make_unique<DesktopPlatformUtils>());

    QXLog::IntegrationLog("Init...Firebase CheckAndFixDependenciesAsync...");
    if (!dependencyCheck)
        dependencyCheck = std::make_unique<LocalServicesCheck>(GetEngine().GetPlatform().DataDir());
    engine::MainThreadQueue& mainThread = GetEngine().GetMainThreadQueue();
    // The answer may come on the check's thread, so the callback touches no member there: it only
    // posts, and the test of the weak reference happens on the main thread, right before the call.
    const std::weak_ptr<int> living = alive;
    dependencyCheck->CheckAndFixDependenciesAsync([&mainThread, living, this](DependencyStatus status) {
        mainThread.Post([living, this, status] {
            if (!living.expired()) OnDependencies(status);
        });
    });
}

void AdLogicManager::InitSetting() {
    LoadTestDevices();
    QXLog::Info("InitSetting...");
    settings = QXSdkSettings::Load(GetEngine().GetResources());
    // Without a settings file the remote config mode and the log mask keep the values they had,
    // and start-up goes on.
    if (!settings) return;
    settings->LogInfo();
    AdConfig::remoteConfigMode = settings->remoteConfigMode;
    QXLog::SetLogType(settings->LogMask());
}

void AdLogicManager::LoadTestDevices() {
    const std::optional<std::string> text = GetEngine().GetResources().LoadText(TEST_DEVICES);
    if (!text) {
        QXLog::Debug(fmt::format("{} not read: no such resource", TEST_DEVICES));
        return;
    }
    for (std::string_view line : AdUtils::Split(*text, '\n')) {
        // A file with Windows line ends leaves a carriage return on each piece: "ab\r\ncd" splits
        // into "ab\r" and "cd" and is stored as "ab" and "cd". A blank line is empty after this
        // step and is skipped below.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) testDevices.emplace_back(line);
    }
}

void AdLogicManager::OnDependencies(DependencyStatus status) {
    firebaseReady = status == DependencyStatus::Available;
    if (!firebaseReady)
        QXLog::Error(fmt::format("Could not resolve all Firebase dependencies: {}", ToString(status)));
    QXLog::IntegrationLog(fmt::format("Init...Firebase IsFirebaseRady: {}", BoolText(firebaseReady)));
    InitAnalytics();
    InitRemoteConfig();
    // With skipNtf set, nothing here starts notifications; the game can do it later through the
    // public InitNotification, which still finds the callback given to Init.
    if (!initSkipNtf) InitNotification();
    StartTask(StartAds());
}

void AdLogicManager::InitAnalytics() {
    QXLog::IntegrationLog("Init...InitAnalytics...");
    AnalyticsManager::Connectors connectors;
    if (firebaseReady) {
        QXLog::IntegrationLog("FirebaseAnalytics");
        connectors.push_back(std::make_unique<JsonLineAnalytics>(
            GetEngine().GetPlatform().DataDir() / JsonLineAnalytics::FILE_NAME, firebaseReady));
    }
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (analytics == nullptr) return;
    // Also called with an empty list when the services are not available, so the manager is
    // initialised either way.
    analytics->Init(std::move(connectors));
    if (SelfAd* promotions = SelfAd::Instance())
        promotions->recommendEventCallback.Add(
            [](const std::string& eventName, const std::string& packageName) {
                // Looked up again at each event instead of captured, so the subscription holds no
                // pointer to a manager that may have gone.
                if (AnalyticsManager* target = AnalyticsManager::Instance())
                    target->OnAdRecommendEvent(eventName, packageName);
            });
}

void AdLogicManager::InitRemoteConfig() {
    QXLog::IntegrationLog("Init...InitRemoteConfig...");
    std::vector<std::unique_ptr<RemoteConfigProvider>> providers;
    providers.push_back(std::make_unique<DefaultConfig>());
    providers.push_back(std::make_unique<EngineRemoteConfig>());
    if (firebaseReady) providers.push_back(std::make_unique<CloudRemoteConfig>());
    if (AdConfig* config = AdConfig::Instance()) config->Init(std::move(providers));
}

void AdLogicManager::InitNotification() {
    QXLog::IntegrationLog("Init...NotificationManager...");
    if (NotificationManager* notifications = NotificationManager::Instance())
        notifications->Init(notificationSettingCallback);
}

void AdLogicManager::InitNotification(NotificationSettingCallback ntfSettingCallback) {
    // An empty callback does not erase the one kept from Init.
    if (ntfSettingCallback) notificationSettingCallback = std::move(ntfSettingCallback);
    InitNotification();
}

engine::Task AdLogicManager::StartAds() {
    co_await engine::NextFrame();
    if (AdSdk* sdk = AdSdk::Instance()) {
        sdk->Init(
            canvasGo, [this](const std::string& name) { return OnCreateAdItem(name); }, autoShowBanner);
        sdk->SetAdBreakItemCallback([this] { return GetAdBreakItem(); });
    }
    co_await engine::NextFrame();
}

// ---- the adapter factory and the ad break ----

std::unique_ptr<AdBase> AdLogicManager::OnCreateAdItem(const std::string& adProvider) {
    if (adProvider != "own" && adProvider != "maxm" && adProvider != "maxmam") return nullptr;
    std::unique_ptr<AdBase> made = CreateSimulatedAdapter(adProvider);
    // The cast gives null for an adapter of another class, and for a null result of the factory,
    // so the three flags are set on an AdMaxMAmazon only.
    if (auto* preBids = dynamic_cast<AdMaxMAmazon*>(made.get())) {
        preBids->isFirstLoadInti = true;
        preBids->isFirstLoadIntiVideo = true;
        preBids->isFirstLoadRewarded = true;
    }
    return made;
}

engine::Object* AdLogicManager::GetAdBreakItem() {
    return QXAdBreak::Make(canvasGo);
}

}  // namespace QX
