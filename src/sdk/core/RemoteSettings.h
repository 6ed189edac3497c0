// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/Callback.h"
#include "sdk/core/ConfigDocument.h"

namespace QX {

// Stand-in for a remote settings service: the settings document at an address, fetched once
// when asked. `updated` fires on the main thread when a fetch brought settings.
class RemoteSettings {
public:
    explicit RemoteSettings(std::string url);

    // Starts the fetch; without an address nothing happens and the service stays empty.
    void Fetch();

    std::size_t Count() const { return settings.size(); }
    std::optional<std::string> GetString(std::string_view key) const;
    // "true"/"1" (any case) are true.
    bool GetBool(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    const std::string& Url() const { return url; }

    Callback<> updated;

private:
    std::string url;
    ConfigValues settings;
    // Completions arriving after this service is gone find the token expired.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace QX
