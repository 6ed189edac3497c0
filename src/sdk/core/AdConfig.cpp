// SPDX-License-Identifier: MIT
#include "sdk/core/AdConfig.h"

#include <fmt/format.h>

#include "sdk/core/AdUtils.h"
#include "sdk/core/DefaultConfig.h"
#include "sdk/core/Messenger.h"
#include "sdk/core/QXLog.h"

namespace QX {

namespace {

// Turns the option texts of one chosen provider into the flat fields the ad layer reads. Init
// starts InitTask, which picks a provider, polls it once a second and, when it is ready, lets
// ParseOptions fill the fields before it announces the configuration. GetOpts fetches a group such
// as "a=1;b=0" and ParserParams2Dict splits it; the typed value readers ask the provider directly.
// A flag read through this helper is on only when its value parses to exactly 1.
bool OptAsBool(const OptionMap& opts, std::string_view key) {
    return AdConfig::GetOptAsInt(opts, key, 0) == 1;
}

}  // namespace

void AdConfig::Init(std::vector<std::unique_ptr<RemoteConfigProvider>> remotes) {
    // A repeated call stops here, and the candidates passed to it are destroyed with the
    // parameter.
    if (isInit) return;
    SetDefaultValue();
    // InitTask chooses from these candidates, so they have to be stored before it starts.
    availableRemotes = std::move(remotes);
    isInit = true;
    StartTask(InitTask());
}

void AdConfig::SetDefaultValue() {
    showBanner = false;
    showInterstitial = false;
    showRewardedVideo = false;
    showRectangle = false;
    video_menu = 10;
    show_interval = 3;
    show_delay = 0;
}

void AdConfig::SetAvailableRemotes(std::vector<std::unique_ptr<RemoteConfigProvider>> remotes) {
    // The provider in use may be one of the old candidates: keep it alive.
    if (availableRemotes) {
        // remoteConfig is a plain pointer; moving the unique_ptr changes the owner but not the
        // provider's address, so the pointer stays valid.
        for (auto& old : *availableRemotes)
            if (old.get() == remoteConfig) ownProviders.push_back(std::move(old));
    }
    // The other old candidates are destroyed here, and remoteConfig itself is not changed by the
    // swap.
    availableRemotes = std::move(remotes);
}

engine::Task AdConfig::InitTask() {
    QXLog::IntegrationLog("Init...AdConfig...");
    if (availableRemotes) {
        QXLog::IntegrationLog(fmt::format("Init...AdConfig, Mode: {}", ToString(remoteConfigMode)));
        for (auto& candidate : *availableRemotes) {
            // The first candidate with the configured mode wins, and null entries are skipped.
            if (candidate && candidate->GetMode() == remoteConfigMode) {
                remoteConfig = candidate.get();
                break;
            }
        }
    }
    if (remoteConfig == nullptr) {
        QXLog::IntegrationLog("Init...AdConfig, remoteConfig is empty, set local config.");
        ownProviders.push_back(std::make_unique<DefaultConfig>());
        remoteConfig = ownProviders.back().get();
    }
    remoteConfig->Init();

    int waited = 0;
    while (true) {
        // Testing before the first wait lets a provider that is ready at once finish without a
        // second's delay.
        if (remoteConfig->Ready()) {
            ParseOptions();
            QXLog::IntegrationLog(fmt::format("Init...AdConfig, remoteConfig config ready. moed:{}",
                                              ToString(remoteConfig->GetMode())));
            // Set after the fields are filled and before the broadcast, so that listeners find
            // parsed options and working typed readers.
            ready = true;
            Messenger::Broadcast(MESSAGE_ADCONFIG_READY);
            co_return;
        }
        QXLog::IntegrationLog("Init...AdConfig, remoteConfig not ready.");
        co_await engine::Seconds(1);
        ++waited;
        // The equality allows a single fallback attempt, after the tenth wait. If the fallback is
        // not ready, the loop keeps polling the earlier provider with no upper limit.
        if (waited == REMOTE_WAIT_POLLS) {
            auto fallback = std::make_unique<DefaultConfig>();
            fallback->Init();
            if (fallback->Ready()) {
                QXLog::IntegrationLog("Init...AdConfig, local config ready.");
                ownProviders.push_back(std::move(fallback));
                // Taken from the vector because the move has emptied the local pointer. The loop
                // then tests this provider at its top, without another wait.
                remoteConfig = ownProviders.back().get();
            }
        }
    }
}

// Names are appended to what the list already holds, so parsing twice would add them twice. From
// "a=1;b=0" only a is added. countFirst merely decides whether the count is logged before or after
// the entries.
void AdConfig::ParseProviderGroup(std::string_view key, std::string_view countLine,
                                  std::string_view entryLine, std::vector<std::string>& into,
                                  bool countFirst) {
    const OptionMap opts = GetOpts(key);
    if (countFirst) QXLog::Debug(fmt::format("{}{}", countLine, opts.size()));
    for (const auto& [name, value] : opts) {
        const int state = AdUtils::ParserInt(value, 0);
        QXLog::Debug(fmt::format("{}{}, state: {}", entryLine, name, state));
        if (state != 0) into.push_back(name);
    }
    if (!countFirst) QXLog::Debug(fmt::format("{}{}", countLine, opts.size()));
}

// Needs a ready provider: GetOpts otherwise returns empty groups, and most fields would then take
// the defaults given here.
void AdConfig::ParseOptions() {
    ParseProviderGroup("ad_provider", "ad_provider opts count: ", "OnInit ad provider = ", providers, true);
    ParseProviderGroup("adm_provider", "adm_provider mediation_opts count: ", "OnInit mediation provider = ",
                       mediation_providers, true);
    ParseProviderGroup("ad_break", "ad_break count: ", "OnInit ad break = ", adBreaks, false);

    const OptionMap app = GetOpts("app_opts");
    force_redirect = GetOptAsInt(app, "force_redirect", 0);
    redirect_url = GetOptAsString(app, "redirect_url", "");
    adSwitchMenu = OptAsBool(app, "switch_menu");
    adAfterRate = OptAsBool(app, "ad_after_rate");
    adResume = GetOptAsInt(app, "resume_ad", 0);
    QXLog::Debug(fmt::format("app_opts count: {}", app.size()));

    const OptionMap ad = GetOpts("ad_opts");
    showBanner = OptAsBool(ad, "banner_on");
    showInterstitial = OptAsBool(ad, "full_on");
    showRewardedVideo = OptAsBool(ad, "rewardedvideo_on");
    showRVInti = OptAsBool(ad, "rvfull_on");
    showRectangle = OptAsBool(ad, "rect_on");
    skip_version = GetOptAsString(ad, "skip_version", "");
    // The field's current value is the default, so a missing option leaves it as it is; the same
    // holds for retry_interval.
    retry_times = GetOptAsInt(ad, "retry_times", retry_times);
    retry_interval = GetOptAsInt(ad, "retry_interval", retry_interval);
    mediation = GetOptAsInt(ad, "mediation", 0);
    mediation2 = GetOptAsInt(ad, "mediation2", 0);
    bannerType = GetOptAsInt(ad, "banner_type", 0);
    QXLog::Debug(fmt::format("ad_opts count: {}", ad.size()));

    const OptionMap full = GetOpts("full_opts_extra");
    video_menu = GetOptAsInt(full, "video_menu", 10);
    show_delay = GetOptAsInt(full, "delay", 0);
    // A missing "times" gives 0 here, not the 3 that SetDefaultValue puts in place before parsing.
    show_interval = GetOptAsInt(full, "times", 0);
    show_cd = GetOptAsInt(full, "cd", 0);
    full_mode = GetOptAsInt(full, "full_mode", 0);
    QXLog::Debug(fmt::format("full_opts_extra count: {}", full.size()));

    const OptionMap age = GetOpts("age_opts");
    forChildAge = GetOptAsInt(age, "forchild", 18);
    QXLog::Debug(fmt::format("age_opts count: {}", age.size()));
}

OptionMap AdConfig::GetOpts(std::string_view key) {
    // Tests the provider, not the ready flag, because ParseOptions calls this before ready is set.
    if (remoteConfig == nullptr || !remoteConfig->Ready()) return {};
    return ParserParams2Dict(remoteConfig->GetValue(key));
}

// Each piece is cut at its first '=', so "u=x?a=1" gives u the value "x?a=1". A piece with no '='
// or no name is dropped, while "k=" stores an empty value.
OptionMap AdConfig::ParserParams2Dict(std::string_view paramStr) {
    OptionMap opts;
    if (paramStr.empty()) return opts;
    for (std::string_view piece : AdUtils::Split(paramStr, ';')) {
        const auto equals = piece.find('=');
        if (equals == std::string_view::npos || equals == 0) continue;
        opts.Set(std::string(piece.substr(0, equals)), std::string(piece.substr(equals + 1)));
    }
    return opts;
}

// Unlike ParserParams2Dict, this keeps repeated names, in the order of the text, and accepts a
// piece only if splitting it at '=' gives exactly two parts.
std::vector<std::pair<std::string, std::string>> AdConfig::ParserParams(std::string_view paramStr) {
    std::vector<std::pair<std::string, std::string>> pairs;
    if (paramStr.empty()) return pairs;
    for (std::string_view piece : AdUtils::Split(paramStr, ';')) {
        const auto parts = AdUtils::Split(piece, '=');
        if (parts.size() == 2) pairs.emplace_back(std::string(parts[0]), std::string(parts[1]));
    }
    return pairs;
}

int AdConfig::GetOptAsInt(const OptionMap& opts, std::string_view key, int defaultVal) {
    const std::string* value = opts.Find(key);
    // The default serves twice: for a missing key, and as the parser's own default for a key that
    // is present.
    return value ? AdUtils::ParserInt(*value, defaultVal) : defaultVal;
}

std::string AdConfig::GetOptAsString(const OptionMap& opts, std::string_view key,
                                     std::string_view defaultVal) {
    const std::string* value = opts.Find(key);
    return value ? *value : std::string(defaultVal);
}

double AdConfig::GetOptAsDoublt(const OptionMap& opts, std::string_view key, int defaultVal) {
    const std::string* value = opts.Find(key);
    return value ? AdUtils::ParserDouble(*value, defaultVal) : defaultVal;
}

double AdConfig::DoubleValue(std::string_view key) {
    // Both tests are needed, since InitTask sets remoteConfig while ready is still false.
    return ready && remoteConfig ? remoteConfig->DoubleValue(key) : 0;
}

bool AdConfig::BoolValue(std::string_view key) {
    return ready && remoteConfig && remoteConfig->BoolValue(key);
}

std::string AdConfig::StringValue(std::string_view key) {
    return ready && remoteConfig ? remoteConfig->StringValue(key) : std::string();
}

bool AdConfig::IsMediationOpen() const {
    // Either setting is enough; values other than 1 count as closed.
    return mediation == MEDIATION_OPEN || mediation2 == MEDIATION_OPEN;
}

}  // namespace QX
