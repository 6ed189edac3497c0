// SPDX-License-Identifier: MIT
#include "sdk/ads/PlatformUtilsAbstract.h"

#include "engine/Engine.h"
#include "engine/Platform.h"

namespace QX {

// Passes the query to the current engine's platform service; with no current engine the answer is
// false.
bool DesktopPlatformUtils::IsPackageInstalled(std::string_view packageName) {
    engine::Engine* engine = engine::Engine::Current();
    return engine != nullptr && engine->GetPlatform().IsPackageInstalled(packageName);
}

}  // namespace QX
