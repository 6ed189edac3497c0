// SPDX-License-Identifier: MIT
#pragma once

// SelfAd: the publisher's own campaigns, read from the configuration document of the asset
// server, with their pictures downloaded into the cache.
//   - the addresses: the server's base address is a setting (empty: no campaigns, nothing
//     requested); the configuration's own_opts may name other addresses
//   - Init: the document is fetched (three retries) and parsed one entry per frame
//   - the queries: a campaign by id, the next interstitial campaign, readiness
// The running app and apps already installed are never promoted.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Task.h"
#include "sdk/core/Callback.h"
#include "sdk/core/Singleton.h"
#include "sdk/selfpromo/JsonSelfAd.h"
#include "sdk/selfpromo/SelfAdAsset.h"
#include "sdk/selfpromo/SelfAdCampaign.h"

namespace QX {

class SelfAd : public Singleton<SelfAd> {
public:
    static constexpr const char* CONF_PATH = "/remote_config/conf/normal.conf";
    static constexpr const char* ICON_PATH = "/remote_config/icon/";
    static constexpr const char* PIC_PATH = "/remote_config/pic/";
    // The server's base address: this preference, else this environment variable.
    static constexpr const char* SERVER_URL_KEY = "QX_SelfAd_Server";
    static constexpr const char* SERVER_URL_ENV = "SOLITAIRE_PROMO_SERVER";
    static constexpr int CONF_RETRY = 3;
    // Logged documents are cut to this many characters.
    static constexpr std::size_t LOGGED_TEXT = 300;

    // The base address set (an http(s) address without a trailing "/"), or "".
    static std::string ServerUrl();
    // The default addresses on that server; "" without one.
    static std::string conf_url();
    static std::string icon_url();
    static std::string pic_url();

    std::vector<std::unique_ptr<SelfAdCampaign>> selfAdUnitList;
    bool isInit = false;
    bool isPortraitReady = false;
    bool isLandscapeReady = false;
    std::string mConfUrl;
    std::string mIconUrl;
    std::string mPicUrl;

    // Told of every click on a promotion (event name, package identifier), for analytics.
    Callback<std::string, std::string> recommendEventCallback;

    // Once only. Empty (or non-http(s), logged) arguments take the default addresses.
    void Init(const std::string& confUrl, const std::string& iconUrl, const std::string& picUrl);
    // Parses a configuration document as if it had been downloaded (one entry per frame).
    void OnConfigText(std::string text);

    std::vector<SelfAdCampaign*> GetAllAds() const;
    // The first campaign with this id when it is not installed and has an icon and a picture
    // of the orientation loaded; null otherwise.
    SelfAdCampaign* TryGetAdCampaign(std::string_view id, bool isPortrait);
    // The first campaign with a loaded picture of the orientation, which then moves to the
    // end (campaigns take turns); null when none is ready.
    SelfAdCampaign* GetInterstitial(bool isPortrait);
    // True once any campaign is loaded for the orientation.
    bool InterstitialReady(bool isPortrait);

    // Analytics of a click: the event ("AD_RECOMMEND_INTERSTITIAL", "AD_RECOMMEND_ICON",
    // "AD_RECOMMEND_QUIT") with the campaign's package identifier.
    void RecordRecommendEvent(std::string_view eventName, const SelfAdCampaign& campaign);

    // Parsing still running (tests and tools wait for it).
    bool IsParsing() const { return parsing; }

private:
    engine::Task ParseConfig(std::string text);
    void AddCampaign(const JsonSelfAdJsonApp& app, std::vector<SelfAdAsset*> icons);
    SelfAdAsset& NewAsset(const std::string& base, const std::string& file, int priority,
                          const std::string& id);

    // Every asset of every campaign; campaigns borrow them.
    std::vector<std::unique_ptr<SelfAdAsset>> assets;
    bool parsing = false;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace QX
