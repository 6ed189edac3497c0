// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "sdk/selfpromo/SelfAdAsset.h"

namespace QX {

// One promoted app: its store link, texts and pictures. The pictures are borrowed from the
// campaign store (SelfAd), which keeps them for the run. The loaded flags, once true, stay true.
struct SelfAdCampaign {
    std::vector<SelfAdAsset*> assetsPortrait;
    std::vector<SelfAdAsset*> assetsLandscape;  // the configuration has no landscape pictures
    std::vector<SelfAdAsset*> assetsIcon;
    std::string id;  // the promoted app's package identifier
    std::string title;
    std::string desc;
    std::string url;  // its store page
    int priority = 0;
    int reward = 0;
    bool packageInstalled = false;
    bool portraitLoaded = false;
    bool landscapeLoaded = false;
    bool iconLoaded = false;

    // The path of the first loaded icon, which then moves to the end (successive calls take
    // turns); "" when none is loaded.
    std::string GetIconUnit();
    // The path of a loaded picture of the orientation, drawn at random; "" when none is loaded.
    std::string GetInterstitial(bool isPortrait) const;
    bool IsInterstitialLoaded(bool isPortrait);
    // An installed app never counts as loaded.
    bool IsPortraitLoaded();
    bool IsLandscapeLoaded();
    bool IsIconLoaded();

    std::string ToString() const;
};

}  // namespace QX
