// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/ads/PlatformUtilsAbstract.h"

namespace QX {

// Whether another app is installed: self-promotion skips apps the player has, the forced
// redirect skips an app that is there. Found packages are cached for the run; misses are
// asked again, so an app installed later is found. Main thread only.
class PackageInstalledUtils {
public:
    // The platform's implementation; null leaves only the game itself installed.
    static void Init(std::unique_ptr<PlatformUtilsAbstract> platform);
    static bool IsInstalled(std::string_view packageName);

    static const std::vector<std::string>& AllInstalledPackages() { return allInstalledPackages; }
    // Forgets the implementation and the cache (a new run).
    static void Reset();

private:
    static inline std::vector<std::string> allInstalledPackages;
    static inline std::unique_ptr<PlatformUtilsAbstract> platformUtils;
};

}  // namespace QX
