// SPDX-License-Identifier: MIT
#include "sdk/ads/PackageInstalledUtils.h"

#include <algorithm>

#include "engine/Platform.h"
#include "sdk/core/QXLog.h"

namespace QX {

// Answers whether a package is installed by trying the game's own id, then the names found
// earlier, then the platform object handed to Init.
void PackageInstalledUtils::Init(std::unique_ptr<PlatformUtilsAbstract> platform) {
    platformUtils = std::move(platform);
}

void PackageInstalledUtils::Reset() {
    platformUtils.reset();
    allInstalledPackages.clear();
}

bool PackageInstalledUtils::IsInstalled(std::string_view packageName) {
    if (packageName == engine::Platform::APP_ID) return true;
    const std::string name(packageName);
    if (std::find(allInstalledPackages.begin(), allInstalledPackages.end(), name) !=
        allInstalledPackages.end()) {
        QXLog::Debug("Is Installed : " + name);
        return true;
    }
    if (platformUtils && platformUtils->IsPackageInstalled(packageName)) {
        // Once stored, a name counts as installed until Reset, even if the app is removed in the
        // meantime.
        allInstalledPackages.push_back(name);
        QXLog::Debug("Is Installed : " + name);
        return true;
    }
    QXLog::Debug("Not Installed : " + name);
    return false;
}

}  // namespace QX
