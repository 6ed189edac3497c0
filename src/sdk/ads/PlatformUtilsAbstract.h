// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace QX {

// The platform's answer to "is this app installed?".
class PlatformUtilsAbstract {
public:
    virtual ~PlatformUtilsAbstract() = default;
    virtual bool IsPackageInstalled(std::string_view packageName) = 0;
};

// The desktop: only the game itself is installed (the engine's platform service answers).
class DesktopPlatformUtils : public PlatformUtilsAbstract {
public:
    bool IsPackageInstalled(std::string_view packageName) override;
};

}  // namespace QX
