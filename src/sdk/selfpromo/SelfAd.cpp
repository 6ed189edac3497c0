// SPDX-License-Identifier: MIT
// Sections: addresses · Init · parsing · queries.
#include "sdk/selfpromo/SelfAd.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <utility>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/WebUrl.h"
#include "sdk/ads/BoolText.h"
#include "sdk/ads/PackageInstalledUtils.h"
#include "sdk/core/ConfigDocument.h"
#include "sdk/core/QXLog.h"
#include "sdk/selfpromo/AssetDownloader.h"
#include "sdk/selfpromo/SelfAdEntry.h"

namespace QX {

namespace {

// Builds the self-promotion campaigns from a downloaded configuration document and picks among
// them. Init settles the three addresses and queues the document with the shared downloader; its
// text passes through OnConfigText to ParseConfig, a coroutine that first creates the icon assets
// and then the campaigns that refer to them. Assets and campaigns are owned by two member lists,
// and campaigns and callers receive raw pointers into them. The queries read the same lists, so
// while parsing is still under way they see only the campaigns added so far.
std::string_view Cut(std::string_view text) {
    return text.substr(0, SelfAd::LOGGED_TEXT);
}

// The address given, else the default; a given one that is not http(s) is refused.
std::string Address(const std::string& given, std::string fallback, std::string_view what) {
    if (given.empty()) return fallback;
    std::string problem;
    if (engine::IsWebUrl(given, &problem)) return given;
    QXLog::Warning(fmt::format("SelfAd refused the {} address ({}), using the default", what, problem));
    return fallback;
}

}  // namespace

// ---- addresses ----

std::string SelfAd::ServerUrl() {
    // All trailing slashes are removed, so the base has one form however it was configured before
    // the path constants are appended.
    std::string url = ConfiguredUrl(SERVER_URL_KEY, SERVER_URL_ENV);
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

std::string SelfAd::conf_url() {
    const std::string base = ServerUrl();
    // An empty base stays empty instead of becoming a bare path; Init relies on this to notice
    // that no server is configured.
    return base.empty() ? base : base + CONF_PATH;
}

std::string SelfAd::icon_url() {
    const std::string base = ServerUrl();
    return base.empty() ? base : base + ICON_PATH;
}

std::string SelfAd::pic_url() {
    const std::string base = ServerUrl();
    return base.empty() ? base : base + PIC_PATH;
}

// ---- Init ----

void SelfAd::Init(const std::string& confUrl, const std::string& iconUrl, const std::string& picUrl) {
    if (isInit) return;
    // Set before anything can fail, so a later call is ignored even when this one found no address
    // or no downloader.
    isInit = true;
    mConfUrl = Address(confUrl, conf_url(), "configuration");
    mIconUrl = Address(iconUrl, icon_url(), "icon");
    mPicUrl = Address(picUrl, pic_url(), "picture");
    if (mConfUrl.empty()) {
        QXLog::Info(fmt::format("SelfAd has no server address ({} or {}): no campaigns", SERVER_URL_KEY,
                                SERVER_URL_ENV));
        return;
    }
    AssetDownloader* downloader = AssetDownloader::Instance();
    if (downloader == nullptr) return;
    // The downloader is a separate object that may finish after this one is gone. The callback
    // holds only a weak token and tests it before touching any member.
    std::weak_ptr<int> token = alive;
    downloader->Download(true, mConfUrl, 0, CONF_RETRY, false, [this, token](std::string text) {
        if (token.expired()) return;
        QXLog::Debug(fmt::format("AdSdk selfad DownloadContent content: {}", Cut(text)));
        OnConfigText(std::move(text));
    });
}

void SelfAd::OnConfigText(std::string text) {
    StartTask(ParseConfig(std::move(text)));
}

// ---- parsing ----

SelfAdAsset& SelfAd::NewAsset(const std::string& base, const std::string& file, int priority,
                              const std::string& id) {
    // Each asset has its own allocation, so the references and pointers handed out stay valid when
    // the list grows.
    assets.push_back(std::make_unique<SelfAdAsset>(id, base + file, priority));
    return *assets.back();
}

engine::Task SelfAd::ParseConfig(std::string text) {
    // The text is a by-value parameter, so the coroutine owns it across its suspensions; a
    // reference could dangle after the first NextFrame.
    if (text.empty()) co_return;
    std::string error;
    std::optional<JsonSelfAd> document = JsonSelfAd::FromJson(text, &error);
    if (!document) {
        QXLog::Debug(fmt::format("SelfAd FromJson ex : {} ,content : {}", error, Cut(text)));
        co_return;
    }
    // Icons belong to apps: without any, nothing is worth a download.
    if (document->app.empty()) {
        QXLog::Debug(fmt::format("SelfAd FromJson ex : the document lists no apps ,content : {}", Cut(text)));
        co_return;
    }
    // Set only once the document has been accepted; the early returns above leave it untouched.
    parsing = true;
    const std::string appId(GetEngine().GetPlatform().AppId());
    // Collects the icons by package id, so this loop has to finish before the apps are turned into
    // campaigns. Several icons may share one id.
    std::map<std::string, std::vector<SelfAdAsset*>, std::less<>> icons;
    for (const std::string& line : document->icon) {
        std::string problem;
        const std::optional<SelfAdEntry> entry = SelfAdEntry::Parse(line, true, &problem);
        if (!entry) {
            QXLog::Debug(fmt::format("SelfAd skips the icon entry \"{}\": {}", Cut(line), problem));
        } else if (entry->packageId != appId) {
            SelfAdAsset& icon = NewAsset(mIconUrl, entry->file, entry->priority, entry->packageId);
            QXLog::Debug(fmt::format("SelfAd OnFetchConfig {}", icon.ToString()));
            icon.FetchPicture();
            icons[entry->packageId].push_back(&icon);
        }
        // One entry is handled per frame, skipped ones included, which spreads the work: 10 icons
        // and 3 apps take 13 frame waits. Other code runs in between and can see a partly filled
        // list.
        co_await engine::NextFrame();
    }
    for (const JsonSelfAdJsonApp& app : document->app) {
        std::string problem;
        if (app.id.empty() || app.url.empty()) {
            QXLog::Debug(fmt::format("SelfAd skips the app \"{}\": it needs an id and a url", Cut(app.id)));
        } else if (!engine::IsWebUrl(app.url, &problem)) {
            QXLog::Debug(fmt::format("SelfAd skips the app {}: its url is refused ({})", app.id, problem));
        } else if (app.id != appId) {
            const auto found = icons.find(app.id);
            // An app without icons still becomes a campaign, with an empty icon list.
            AddCampaign(app, found == icons.end() ? std::vector<SelfAdAsset*>{} : found->second);
        }
        co_await engine::NextFrame();
    }
    parsing = false;
}

void SelfAd::AddCampaign(const JsonSelfAdJsonApp& app, std::vector<SelfAdAsset*> icons) {
    auto campaign = std::make_unique<SelfAdCampaign>();
    campaign->id = app.id;
    campaign->url = app.url;
    campaign->priority = app.priority;
    campaign->title = app.title;
    campaign->desc = app.desc;
    campaign->reward = app.reward;
    campaign->packageInstalled = PackageInstalledUtils::IsInstalled(app.id);
    campaign->assetsIcon = std::move(icons);
    // An installed app is still listed, but no pictures are fetched for it. The installed state is
    // read once here, when the campaign is built.
    if (!campaign->packageInstalled) {
        for (const std::string& line : app.portrait_pic) {
            std::string problem;
            const std::optional<SelfAdEntry> entry = SelfAdEntry::Parse(line, false, &problem);
            if (!entry) {
                QXLog::Debug(fmt::format("SelfAd skips the picture entry \"{}\": {}", Cut(line), problem));
                // A malformed entry costs only that picture; the campaign keeps the others.
                continue;
            }
            SelfAdAsset& picture = NewAsset(mPicUrl, entry->file, entry->priority, app.id);
            picture.FetchPicture();
            campaign->assetsPortrait.push_back(&picture);
        }
    }
    // Appended last, so a campaign becomes visible to the queries only when its fields and asset
    // pointers are filled in.
    selfAdUnitList.push_back(std::move(campaign));
}

// ---- queries ----

std::vector<SelfAdCampaign*> SelfAd::GetAllAds() const {
    // The pointers are borrowed: the campaigns stay owned by selfAdUnitList.
    std::vector<SelfAdCampaign*> all;
    for (const auto& campaign : selfAdUnitList) all.push_back(campaign.get());
    return all;
}

SelfAdCampaign* SelfAd::TryGetAdCampaign(std::string_view id, bool isPortrait) {
    // Only the first campaign with this id is considered. If it is not ready, a later duplicate is
    // not tried and the result is null.
    const auto it = std::find_if(selfAdUnitList.begin(), selfAdUnitList.end(),
                                 [id](const auto& campaign) { return campaign->id == id; });
    if (it != selfAdUnitList.end()) {
        SelfAdCampaign& campaign = **it;
        if (!campaign.packageInstalled && campaign.IsIconLoaded() &&
            campaign.IsInterstitialLoaded(isPortrait)) {
            QXLog::Debug(
                fmt::format("TryGetAdCampaign id: {}, IsIconLoaded: True, IsInterstitialLoaded: True, "
                            "isPortrait: {}",
                            id, BoolText(isPortrait)));
            return &campaign;
        }
    }
    QXLog::Debug(fmt::format("TryGetAdCampaign id: {} not found!", id));
    return nullptr;
}

SelfAdCampaign* SelfAd::GetInterstitial(bool isPortrait) {
    for (auto it = selfAdUnitList.begin(); it != selfAdUnitList.end(); ++it) {
        QXLog::Debug(fmt::format("Campaign debug: {}", (*it)->ToString()));
        if (!(*it)->IsInterstitialLoaded(isPortrait)) continue;
        // Taken before the rotation, after which the iterator refers to a different campaign. Only
        // the owning pointers move, so this address stays valid.
        SelfAdCampaign* chosen = it->get();
        // Moves the chosen campaign to the end so that ready campaigns take turns. With A not
        // loaded and B and C loaded, the list A B C returns B and becomes A C B, and the next call
        // returns C.
        std::rotate(it, it + 1, selfAdUnitList.end());
        return chosen;
    }
    return nullptr;
}

bool SelfAd::InterstitialReady(bool isPortrait) {
    // A reference to the flag of this orientation, so a positive scan is remembered and later
    // calls skip the search. A negative one is repeated on the next call, since pictures may have
    // loaded by then.
    bool& ready = isPortrait ? isPortraitReady : isLandscapeReady;
    if (!ready)
        ready = std::any_of(selfAdUnitList.begin(), selfAdUnitList.end(), [isPortrait](const auto& campaign) {
            return campaign->IsInterstitialLoaded(isPortrait);
        });
    return ready;
}

void SelfAd::RecordRecommendEvent(std::string_view eventName, const SelfAdCampaign& campaign) {
    QXLog::Debug(fmt::format("SelfAd recommendation {} {}", eventName, campaign.id));
    // The callback is optional. The event name is passed as an owned string because the view may
    // not outlive this call.
    if (recommendEventCallback) recommendEventCallback(std::string(eventName), campaign.id);
}

}  // namespace QX
