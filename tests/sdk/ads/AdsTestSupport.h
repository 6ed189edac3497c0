// SPDX-License-Identifier: MIT
#pragma once

// Fixtures of the advertising layer's tests: a configuration from a map, a scripted adapter,
// and a headless world with an ad canvas and a scheduler fed by a factory of scripted adapters.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "sdk/ads/AdBase.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/core/AdConfig.h"
#include "sdk/core/Messenger.h"
#include "sdk/core/QXTestSupport.h"

namespace AdsTest {

using Options = std::map<std::string, std::string>;

// Answers option strings from a map; typed reads take "1" or "true" as true.
class MapConfig : public QX::RemoteConfigProvider {
public:
    explicit MapConfig(Options values, bool ready = true) : values(std::move(values)), ready(ready) {}
    bool Ready() override { return ready; }
    std::string GetValue(std::string_view key) override {
        const auto it = values.find(std::string(key));
        return it == values.end() ? std::string() : it->second;
    }
    QX::RemoteMode GetMode() const override { return QX::RemoteMode::Local; }
    bool BoolValue(std::string_view key) override {
        const std::string v = GetValue(key);
        return v == "1" || v == "true";
    }
    std::string StringValue(std::string_view key) override { return GetValue(key); }

    Options values;
    bool ready;
};

// Two waterfall adapters, every format on, interstitials every third game, no delays.
inline Options BaseOptions() {
    return {
        {"ad_provider", "alpha=1;beta=1"},
        {"ad_opts", "banner_on=1;full_on=1;rewardedvideo_on=1;rvfull_on=1;rect_on=1"},
        {"full_opts_extra", "times=3;delay=0;video_menu=10"},
        {"banner_opts", "alpha_b=3;beta_b=5"},
        {"full_opts", "alpha_f=1;beta_f=3"},
        {"video_opts", "alpha_v=1;beta_v=3"},
        {"rfull_opts", "alpha_rf=1;beta_rf=1"},
        {"rect_opts", "alpha_r=1;beta_r=1"},
    };
}

// An adapter whose loaded flags the test sets; it notes every call it gets.
class FakeAdapter : public QX::AdBase {
public:
    explicit FakeAdapter(std::string name, bool mediation = false)
        : name(std::move(name)), mediation(mediation) {}

    std::string ToString() const override { return name; }
    bool IsMediationClass() const override { return mediation; }
    void OnInit() override { Note("init"); }
    void ChangeParent(engine::Object* go) override {
        AdBase::ChangeParent(go);
        Note("parent");
    }
    void OnRequestBanner() override { Note("request banner"); }
    void OnRequestInterstitial() override { Note("request interstitial"); }
    void OnRequestVideo() override { Note("request video"); }
    void OnRequestRVInti() override { Note("request rvinti"); }
    void ShowBanner() override { Note("show banner"); }
    void HideBanner() override { Note("hide banner"); }
    void ShowInterstitial() override { Note("show interstitial"); }
    void ShowRewardedVideo() override { Note("show video"); }
    void ShowRewardedInterstitial() override { Note("show rvinti"); }
    bool IsBannerLoaded() override { return bannerReady; }
    bool IsInterstitalLoaded() override { return interstitialReady; }
    bool IsVideoLoaded() override { return videoReady; }
    bool IsRVInterstitalLoaded() override { return rvintiReady; }
    bool IsRectangleLoaded() override { return rectangleReady; }
    void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void SetMute() override { Note("mute"); }

    void Raise(QX::AdEvent adEvent) { SafeCallback(adEvent); }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    void Note(std::string call) { calls.push_back(std::move(call)); }

    std::string name;
    bool mediation;
    bool bannerReady = false;
    bool interstitialReady = false;
    bool videoReady = false;
    bool rvintiReady = false;
    bool rectangleReady = false;
    std::vector<std::string> calls;
};

// A headless engine in virtual time with an ad canvas; the scheduler's factory makes
// FakeAdapters (names starting with "med" are mediation adapters) and keeps them by name.
class World {
public:
    // `frameDelta`: the length of a virtual frame; long ones make long waits cheap.
    explicit World(double frameDelta = 1.0 / 60.0) : engine(MakeEngine(dir, frameDelta)) {
        canvas.AddComponent<engine::Canvas>();
        QX::Messenger::AddListener<QX::AdSdkError>(QX::AdSdk::MESSAGE_ADSDK_ERROR_EVENT,
                                                   [this](QX::AdSdkError error) { errors.push_back(error); });
    }
    ~World() {
        QX::AdConfig::remoteConfigMode = QX::RemoteMode::EngineSettings;
        QX::AdSdk::BANNER_POSITION = QX::AdBannerPosition::Bottom;
    }

    QX::AdConfig& Configure(Options values, bool ready = true) {
        QX::AdConfig::remoteConfigMode = QX::RemoteMode::Local;
        QX::AdConfig& config = *QX::AdConfig::Instance();
        auto provider = std::make_unique<MapConfig>(std::move(values), ready);
        configProvider = provider.get();
        std::vector<std::unique_ptr<QX::RemoteConfigProvider>> list;
        list.push_back(std::move(provider));
        config.Init(std::move(list));
        return config;
    }

    // Configured and started; with a ready configuration the adapters exist on return.
    QX::AdSdk& Start(Options values = BaseOptions(), bool autoShowBanner = true) {
        Configure(std::move(values));
        QX::AdSdk& sdk = *QX::AdSdk::Instance();
        sdk.Init(&canvas, Factory(), autoShowBanner);
        return sdk;
    }

    QX::AdSdk::AdCreateAdItemCallback Factory() {
        return [this](const std::string& name) -> std::unique_ptr<QX::AdBase> {
            ++factoryCalls;
            if (name.starts_with("none")) return nullptr;
            auto ad = std::make_unique<FakeAdapter>(name, name.starts_with("med"));
            made[name] = ad.get();
            return ad;
        };
    }

    FakeAdapter& Ad(const std::string& name) { return *made.at(name); }
    QX::AdSdk& Sdk() { return *QX::AdSdk::Instance(); }

    static std::unique_ptr<engine::Engine> MakeEngine(const QXTest::ScratchDir& dir, double frameDelta) {
        engine::EngineConfig config;
        config.dataDir = dir / "data";
        config.resourcesDir = dir / "res";
        config.virtualTime = true;
        config.frameDelta = frameDelta;
        std::filesystem::create_directories(dir.Path() / "res");
        return std::make_unique<engine::Engine>(config);
    }
    void Frames(int n = 1) { engine->StepFrames(n); }

    QXTest::ScratchDir dir;
    QXTest::LogCapture log;
    std::unique_ptr<engine::Engine> engine;
    engine::Object& canvas = engine->GetScene().CreateObject("AdCanvas");
    MapConfig* configProvider = nullptr;
    std::map<std::string, FakeAdapter*> made;
    int factoryCalls = 0;
    std::vector<QX::AdSdkError> errors;
};

}  // namespace AdsTest
