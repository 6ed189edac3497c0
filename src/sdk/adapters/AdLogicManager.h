// SPDX-License-Identifier: MIT
#pragma once

// AdLogicManager: the SDK's start-up, from one call of the game facade.
//   - Init: the settings file, the services' dependency check, then analytics, the
//     configuration's providers, local notifications and the ad scheduler, in that order
//     (AdLogicManager.cpp)
//   - the adapter factory and the ad-break screen (AdLogicManager.cpp)
//   - the quit, consent and new-version dialogs (AdLogicManagerDialogs.cpp)

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Task.h"
#include "sdk/adapters/QXNotificationSetting.h"
#include "sdk/adapters/QXSdkSettings.h"
#include "sdk/adapters/ServicesDependencyCheck.h"
#include "sdk/ads/AdBase.h"
#include "sdk/core/Singleton.h"

namespace engine {
class Object;
}

namespace QX {

class SelfAdQuitDialog;
class QXQuitWindow;

class AdLogicManager : public Singleton<AdLogicManager> {
public:
    // Read from the app's resources, one device id a line; nothing else in this game reads it.
    static constexpr const char* TEST_DEVICES = "test_devices.txt";

    engine::Object* canvasGo = nullptr;
    bool inited = false;
    engine::Object* uiQuitDialog = nullptr;  // the self-promotion quit dialog, while it exists
    engine::Object* uiQuit = nullptr;        // the plain quit dialog, while it exists
    NotificationSettingCallback notificationSettingCallback;
    std::vector<std::string> testDevices;

    AdLogicManager();
    ~AdLogicManager() override;

    // The settings file read by the last start-up; null when it could not be read.
    static const QXSdkSettings* Settings();
    bool FirebaseReady() const { return firebaseReady; }
    bool InitSkipNtf() const { return initSkipNtf; }

    // The services' check to ask; unset: LocalServicesCheck on the data folder.
    void SetDependencyCheck(std::unique_ptr<ServicesDependencyCheck> check);

    // Once; later calls do nothing. The steps after the dependency check run on the main
    // thread when its answer comes; the ads start one frame after that.
    void Init(engine::Object* canvas, float delayInitAds, NotificationSettingCallback ntfSettingCallback,
              bool skipNtf, bool autoShowBanner);
    void Init(engine::Object* canvas);
    void Init(engine::Object* canvas, bool autoShowBanner);
    void Init(engine::Object* canvas, float delayInitAds);
    void Init(engine::Object* canvas, NotificationSettingCallback ntfSettingCallback);

    void InitNotification();
    void InitNotification(NotificationSettingCallback ntfSettingCallback);

    // The scheduler's adapter factory: "own", "maxm", "maxmam"; null for any other name.
    std::unique_ptr<AdBase> OnCreateAdItem(const std::string& adProvider);
    // The ad-break screen on the ad canvas.
    engine::Object* GetAdBreakItem();

    void ShowQuit();
    bool CanShowQuit() const;
    bool IsQuitDialogActive() const;
    // Closes every SDK dialog shown on the ad canvas; true when there was one.
    bool CloseSelfAdDialog();
    // While the player has not answered the consent dialog: shows it (on the ad canvas when
    // `canvas` is null).
    void ShowGDPRDialog(engine::Object* canvas = nullptr);
    void ShowUpgradeDialog();
    void ShowUpgradeDialog(engine::Object* canvas);

private:
    void InitSetting();
    void LoadTestDevices();
    void OnDependencies(DependencyStatus status);
    void InitAnalytics();
    void InitRemoteConfig();
    engine::Task StartAds();

    static inline std::optional<QXSdkSettings> settings;
    std::unique_ptr<ServicesDependencyCheck> dependencyCheck;
    // Lets the dependency answer find out that this manager went while it was on its way.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    bool firebaseReady = false;
    bool initSkipNtf = false;
    bool autoShowBanner = true;
};

}  // namespace QX
