// SPDX-License-Identifier: MIT
#include "sdk/selfpromo/SelfAdCampaign.h"

#include <fmt/format.h>

#include <algorithm>

#include "sdk/ads/BoolText.h"
#include "sdk/core/AdUtils.h"
#include "sdk/core/QXLog.h"

namespace QX {

namespace {

// Decides whether a campaign has pictures to show and hands out their paths. The readiness queries
// share Loaded, which keeps its answer in the campaign's flags, while GetIconUnit and
// GetInterstitial look at the assets directly and do not consult packageInstalled.
bool AnyLoaded(const std::vector<SelfAdAsset*>& assets) {
    return std::any_of(assets.begin(), assets.end(), [](const SelfAdAsset* a) { return a->isLoaded; });
}

// Once true the flag stays; an installed app keeps it as it is (false).
bool Loaded(bool& flag, bool installed, const std::vector<SelfAdAsset*>& assets) {
    // The assets are scanned only until one is loaded. An empty list gives false, so a campaign
    // without landscape pictures does not become ready for landscape.
    if (!flag && !installed) flag = AnyLoaded(assets);
    return flag;
}

}  // namespace

std::string SelfAdCampaign::GetIconUnit() {
    const auto it =
        std::find_if(assetsIcon.begin(), assetsIcon.end(), [](const SelfAdAsset* a) { return a->isLoaded; });
    if (it == assetsIcon.end()) return {};
    // The pointer is copied out first because erase invalidates the iterator. With icons A, B, C
    // and only B and C loaded, B is returned and the list becomes A, C, B, so the next call
    // returns C.
    SelfAdAsset* icon = *it;
    assetsIcon.erase(it);
    assetsIcon.push_back(icon);
    QXLog::Debug(fmt::format("GetIconUnit {}", icon->ToString()));
    return icon->assetUrl;
}

std::string SelfAdCampaign::GetInterstitial(bool isPortrait) const {
    std::vector<const SelfAdAsset*> loaded;
    for (const SelfAdAsset* asset : isPortrait ? assetsPortrait : assetsLandscape)
        if (asset->isLoaded) loaded.push_back(asset);
    if (loaded.empty()) return {};
    // The index counts within the loaded pictures only, and the empty check above must stay before
    // it.
    return loaded[static_cast<std::size_t>(AdUtils::GetRandomInt(static_cast<int>(loaded.size())))]->assetUrl;
}

bool SelfAdCampaign::IsInterstitialLoaded(bool isPortrait) {
    return isPortrait ? IsPortraitLoaded() : IsLandscapeLoaded();
}

bool SelfAdCampaign::IsPortraitLoaded() {
    return Loaded(portraitLoaded, packageInstalled, assetsPortrait);
}

bool SelfAdCampaign::IsLandscapeLoaded() {
    return Loaded(landscapeLoaded, packageInstalled, assetsLandscape);
}

bool SelfAdCampaign::IsIconLoaded() {
    return Loaded(iconLoaded, packageInstalled, assetsIcon);
}

std::string SelfAdCampaign::ToString() const {
    return fmt::format("SelfAdCampaign id: {}, title: {}, installed: {}, portrait pictures: {}, icons: {}",
                       id, title, BoolText(packageInstalled), assetsPortrait.size(), assetsIcon.size());
}

}  // namespace QX
