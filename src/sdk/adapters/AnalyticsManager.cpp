// SPDX-License-Identifier: MIT
#include "sdk/adapters/AnalyticsManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "sdk/ads/AdSdk.h"
#include "sdk/ads/BoolText.h"
#include "sdk/core/Messenger.h"
#include "sdk/core/QXLog.h"
#include "sdk/core/QXPrefs.h"

namespace QX {

namespace {

// Fans the game's analytics calls out to a list of service connectors and turns the ad SDK's
// messages into analytics events. Init prepares the connectors, replays the stored custom
// dimensions to them and subscribes to the SDK's ad and error messages. Plain events pass through
// Select, which narrows the list by mode, while level, business, recommend and ad events go to the
// whole list. Custom dimensions are also remembered in memory and written to the preferences when
// the application pauses. Each row type here pairs one SDK event with the form and action that
// connectors receive.
struct AdTranslation {
    AdBase::AdEvent event;
    const char* form;
    const char* action;
};

// OnAdEvent takes the first row that matches, so an event needs just one row and the order does
// not matter. An event without a row is logged but reaches no connector. Banners report
// banner_show as ACTION_OPEN, the same action that the opened events of the other two forms use.
constexpr AdTranslation AD_TRANSLATIONS[] = {
    {AdEvent::banner_request, AnalyticsManager::AD_BANNER, AnalyticsManager::ACTION_REQUEST},
    {AdEvent::banner_loaded, AnalyticsManager::AD_BANNER, AnalyticsManager::ACTION_LOADED},
    {AdEvent::banner_failed, AnalyticsManager::AD_BANNER, AnalyticsManager::ACTION_FAIL},
    {AdEvent::banner_click, AnalyticsManager::AD_BANNER, AnalyticsManager::ACTION_CLICK},
    {AdEvent::banner_show, AnalyticsManager::AD_BANNER, AnalyticsManager::ACTION_OPEN},
    {AdEvent::interstitial_request, AnalyticsManager::AD_INTERSTITIAL, AnalyticsManager::ACTION_REQUEST},
    {AdEvent::interstitial_loaded, AnalyticsManager::AD_INTERSTITIAL, AnalyticsManager::ACTION_LOADED},
    {AdEvent::interstitial_failed, AnalyticsManager::AD_INTERSTITIAL, AnalyticsManager::ACTION_FAIL},
    {AdEvent::interstitial_opened, AnalyticsManager::AD_INTERSTITIAL, AnalyticsManager::ACTION_OPEN},
    {AdEvent::interstitial_click, AnalyticsManager::AD_INTERSTITIAL, AnalyticsManager::ACTION_CLICK},
    {AdEvent::rewardvideo_request, AnalyticsManager::AD_REWARD_VIDEO, AnalyticsManager::ACTION_REQUEST},
    {AdEvent::rewardvideo_loaded, AnalyticsManager::AD_REWARD_VIDEO, AnalyticsManager::ACTION_LOADED},
    {AdEvent::rewardvideo_failed, AnalyticsManager::AD_REWARD_VIDEO, AnalyticsManager::ACTION_FAIL},
    {AdEvent::rewardvideo_click, AnalyticsManager::AD_REWARD_VIDEO, AnalyticsManager::ACTION_CLICK},
    {AdEvent::rewardvideo_opened, AnalyticsManager::AD_REWARD_VIDEO, AnalyticsManager::ACTION_OPEN},
    {AdEvent::rewardvideo_finished, AnalyticsManager::AD_REWARD_VIDEO, AnalyticsManager::ACTION_FINISHED},
};

}  // namespace

// Found by nlohmann::json through argument lookup when the record is saved. The keys must stay the
// same as in from_json: a renamed key would make lists that are already stored read as absent,
// without an error.
void to_json(nlohmann::ordered_json& json, const GaCustomDimension& value) {
    json = nlohmann::ordered_json{{"customDimension01", value.customDimension01},
                                  {"customDimension02", value.customDimension02},
                                  {"customDimension03", value.customDimension03}};
}

void from_json(const nlohmann::ordered_json& json, GaCustomDimension& value) {
    // Absent lists stay empty; lists of another type make the record unreadable (logged by the
    // preference reader) and it is treated as absent.
    const auto read = [&json](const char* key, std::vector<std::string>& into) {
        if (json.contains(key)) into = json.at(key).get<std::vector<std::string>>();
    };
    read("customDimension01", value.customDimension01);
    read("customDimension02", value.customDimension02);
    read("customDimension03", value.customDimension03);
}

// ---- start-up ----

void AnalyticsManager::Init(std::optional<Connectors> items) {
    // Once the manager is ready a further call does nothing, and connectors passed to it are not
    // taken over.
    if (isReady) return;
    // No value keeps the current connectors; an empty list is still a value and replaces them with
    // none.
    if (items) analyticsList = std::move(*items);
    for (auto& connector : analyticsList) connector->Init();
    if (auto stored = QXPrefs::LoadFromJson<GaCustomDimension>(PrefsKey_CustomDimension))
        customDimension = *stored;
    // Runs after every connector's Init, so each one is started before it receives dimensions. The
    // values go straight to the connectors and not through SetCustomDimension, because they come
    // from the store and need no new save.
    for (auto& connector : analyticsList) {
        for (const std::string& s : customDimension.customDimension01) connector->SetCustomDimension01(s);
        for (const std::string& s : customDimension.customDimension02) connector->SetCustomDimension02(s);
        for (const std::string& s : customDimension.customDimension03) connector->SetCustomDimension03(s);
    }
    // A second registration would report every ad event and SDK error twice.
    if (!subscribed) {
        // The messenger keeps listeners until its cleanup: they look the dispatcher up when
        // they run instead of holding it.
        subscribed = true;
        Messenger::AddListener<AdBase&, AdEvent>(AdSdk::MESSAGE_ADSDK_EVENT, [](AdBase& ad, AdEvent adEvent) {
            if (AnalyticsManager* self = Instance()) self->OnAdEvent(ad, adEvent);
        });
        Messenger::AddListener<AdSdkError>(AdSdk::MESSAGE_ADSDK_ERROR_EVENT, [](AdSdkError error) {
            if (AnalyticsManager* self = Instance()) self->OnAdSdkErrorEvent(error);
        });
    }
    // Set before the broadcast, so listeners to the message find the manager ready and a nested
    // Init returns at once.
    isReady = true;
    Messenger::Broadcast(MESSAGE_ANALYTICS_INIT);
}

// ---- sending ----

std::vector<AnalyticsAbstract*> AnalyticsManager::Select(Mode mode) const {
    // Undefine picks every connector; any other mode picks only the first connector that reports
    // it. With modes GA, Firebase, GA in the list, asking for GA yields the first entry alone, and
    // asking for Umeng yields nothing, so the event goes nowhere. The pointers are borrowed from
    // analyticsList and must not be kept past a change to it.
    std::vector<AnalyticsAbstract*> selected;
    for (const auto& connector : analyticsList) {
        if (mode == Mode::Undefine) {
            selected.push_back(connector.get());
        } else if (connector->GetMode() == mode) {
            selected.push_back(connector.get());
            break;
        }
    }
    return selected;
}

void AnalyticsManager::OnEvent(std::string_view eventName) {
    OnEvent(eventName, Mode::Undefine);
}

void AnalyticsManager::OnEvent(std::string_view eventName, Mode mode) {
    QXLog::Debug(Tag, fmt::format("OnEvent eventName : {}", eventName));
    for (AnalyticsAbstract* connector : Select(mode)) connector->OnEvent(eventName);
}

void AnalyticsManager::OnEvent(std::string_view eventName, float value) {
    OnEvent(eventName, value, Mode::Undefine);
}

void AnalyticsManager::OnEvent(std::string_view eventName, float value, Mode mode) {
    QXLog::Debug(Tag, fmt::format("OnEvent eventName : {} ,value : {}", eventName, value));
    for (AnalyticsAbstract* connector : Select(mode)) connector->OnEvent(eventName, value);
}

void AnalyticsManager::OnEvent(std::string_view eventName, std::string_view value) {
    OnEvent(eventName, value, Mode::Undefine);
}

void AnalyticsManager::OnEvent(std::string_view eventName, std::string_view value, Mode mode) {
    // A single text value travels as a map of one entry keyed by the event's own name: event
    // "level" with value "3" becomes {"level": "3"}. Connectors therefore receive it through their
    // map overload.
    OnEvent(eventName, Values{{std::string(eventName), std::string(value)}}, mode);
}

void AnalyticsManager::OnEvent(std::string_view eventName, const Values& values) {
    OnEvent(eventName, values, Mode::Undefine);
}

void AnalyticsManager::OnEvent(std::string_view eventName, const Values& values, Mode mode) {
    // An empty map is logged and dropped, not sent as a bare event; an event without values
    // belongs to the overload that takes only a name.
    if (values.empty()) {
        QXLog::Debug(Tag, fmt::format("OnEvent values is empty, eventName: {}", eventName));
        return;
    }
    QXLog::Debug(Tag, fmt::format("OnEvent eventName : {}", eventName));
    for (AnalyticsAbstract* connector : Select(mode)) connector->OnEvent(eventName, values);
}

// ---- SDK events ----

void AnalyticsManager::OnAdEvent(AdBase& ad, AdBase::AdEvent adEvent) {
    QXLog::Debug(Tag, fmt::format("OnAdEvent : {}", ToString(adEvent)));
    const auto found = std::find_if(std::begin(AD_TRANSLATIONS), std::end(AD_TRANSLATIONS),
                                    [adEvent](const AdTranslation& t) { return t.event == adEvent; });
    if (found == std::end(AD_TRANSLATIONS)) return;
    // The adapter's own name becomes the ad type, for example "maxmam" for AdMaxMAmazon. It is
    // kept in a local string because the connectors are handed only a view of it.
    const std::string type = ad.ToString();
    QXLog::Debug(Tag,
                 fmt::format("OnAdEvent adForm: {},adAction:{},adType:{}", found->form, found->action, type));
    for (auto& connector : analyticsList) connector->OnAdEvent(found->form, found->action, type);
}

// Errors without a case here are dropped silently, so a new AdSdkError needs its own case before
// it shows up in analytics.
void AnalyticsManager::OnAdSdkErrorEvent(AdSdkError error) {
    const char* name = nullptr;
    switch (error) {
        case AdSdkError::fetch_remoteconfig_error:
            name = ERROR_REMOTECONFIG_FETCH;
            break;
        case AdSdkError::interstitial_show_nofill:
            name = ERROR_SHOW_INTI_NOFILL;
            break;
        case AdSdkError::rewardvideo_show_nofill:
            name = ERROR_SHOW_REWARD_VIDEO_NOFILL;
            break;
        default:
            return;
    }
    // fmt::runtime moves the check of the format string from compile time to this call, where a
    // malformed SDK_ERROR_FORMAT would throw.
    OnEvent(fmt::format(fmt::runtime(SDK_ERROR_FORMAT), name));
}

void AnalyticsManager::OnAdRecommendEvent(std::string_view eventName, std::string_view packageName) {
    // Works on a copy because the dots are removed from the name: "a.b.c" is sent as "abc".
    std::string value(packageName);
    std::erase(value, '.');
    for (auto& connector : analyticsList) connector->OnRecommendEvent(eventName, value);
}

// ---- forwarding ----

void AnalyticsManager::StartLevel(std::string_view level01, std::string_view level02) {
    for (auto& connector : analyticsList) connector->StartLevel(level01, level02);
}

// The two FinishLevel overloads reach two separate virtual methods. A connector that overrides
// only one of them does nothing for calls to the other.
void AnalyticsManager::FinishLevel(std::string_view level01, std::string_view level02, int score) {
    for (auto& connector : analyticsList) connector->FinishLevel(level01, level02, score);
}

void AnalyticsManager::FinishLevel(std::string_view level01, std::string_view level02) {
    for (auto& connector : analyticsList) connector->FinishLevel(level01, level02);
}

void AnalyticsManager::FailLevel(std::string_view level01, std::string_view level02) {
    for (auto& connector : analyticsList) connector->FailLevel(level01, level02);
}

void AnalyticsManager::BusinessEvent(std::string_view itemId, std::string_view currency, int amount,
                                     std::string_view price, std::string_view receipt) {
    for (auto& connector : analyticsList)
        connector->OnBusinessEvent(itemId, currency, amount, price, receipt);
}

// Only a value not yet in the list is added and marks the record for saving, but every call is
// passed on. Setting A, B, A leaves the list as A, B while the connectors hear three calls. The
// member pointer names a virtual method, so each connector's own override runs.
void AnalyticsManager::SetCustomDimension(std::vector<std::string>& list, std::string_view s,
                                          void (AnalyticsAbstract::*set)(std::string_view)) {
    if (std::find(list.begin(), list.end(), s) == list.end()) {
        list.emplace_back(s);
        saveCustomDimension = true;
    }
    for (auto& connector : analyticsList) ((*connector).*set)(s);
}

void AnalyticsManager::SetCustomDimension01(std::string_view s) {
    SetCustomDimension(customDimension.customDimension01, s, &AnalyticsAbstract::SetCustomDimension01);
}
void AnalyticsManager::SetCustomDimension02(std::string_view s) {
    SetCustomDimension(customDimension.customDimension02, s, &AnalyticsAbstract::SetCustomDimension02);
}
void AnalyticsManager::SetCustomDimension03(std::string_view s) {
    SetCustomDimension(customDimension.customDimension03, s, &AnalyticsAbstract::SetCustomDimension03);
}

void AnalyticsManager::LogIsTablet(bool isTablet) {
    // The presence of the key decides, not its value, so a stored false also stops a repeat. The
    // event is thus sent once for as long as the preference exists.
    if (QXPrefs::HasKey(PrefsKey_IsTablet)) return;
    QXPrefs::SaveBool(PrefsKey_IsTablet, isTablet);
    OnEvent(IS_TABLET_EVENT, BoolText(isTablet));
}

void AnalyticsManager::LogGameTimeSpan(int seconds) {
    // Each row refers to the member flag itself, so clearing pending below lasts beyond this call;
    // a copied flag would send the event again every time.
    const struct {
        int limit;
        bool& pending;
        const char* name;
    } spans[] = {{GameTimeMore20m, logGameTimeMore20m, "GameTimeMore20m"},
                 {GameTimeMore30m, logGameTimeMore30m, "GameTimeMore30m"},
                 {GameTimeMore40m, logGameTimeMore40m, "GameTimeMore40m"}};
    for (const auto& span : spans) {
        // The limit itself counts as reached. Rows are judged independently: a first call with
        // seconds past the largest limit sends all three events in table order, and later calls
        // send none of them.
        if (seconds < span.limit || !span.pending) continue;
        span.pending = false;
        OnEvent(span.name);
    }
}

void AnalyticsManager::OnApplicationPause(bool paused) {
    for (auto& connector : analyticsList) {
        if (paused)
            connector->OnPause();
        else
            connector->OnResume();
    }
    // New dimension values wait in memory until a pause, which saves a write for each one. The
    // flag is cleared after saving, so a pause with nothing new leaves the preferences alone.
    if (paused && saveCustomDimension) {
        QXPrefs::SaveJsonData(PrefsKey_CustomDimension, customDimension);
        saveCustomDimension = false;
    }
}

}  // namespace QX
