// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "sdk/core/RemoteConfigProvider.h"

namespace QX {

// The configuration built into the game ("Text/default"). A later line with the same key
// replaces the earlier value. Typed reads keep the base answers (0, false, "").
class DefaultConfig : public RemoteConfigProvider {
public:
    void Init() override;
    // Init from a given text instead of the resource.
    void InitFromText(std::string_view text);

    bool Ready() override { return ready; }
    std::string GetValue(std::string_view key) override;
    RemoteMode GetMode() const override { return RemoteMode::Local; }

    const std::map<std::string, std::string, std::less<>>& Params() const { return defaultParams; }

private:
    std::map<std::string, std::string, std::less<>> defaultParams;
    bool ready = false;
};

}  // namespace QX
