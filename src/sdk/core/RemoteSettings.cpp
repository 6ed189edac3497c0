// SPDX-License-Identifier: MIT
#include "sdk/core/RemoteSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "sdk/core/AdUtils.h"
#include "sdk/core/QXLog.h"

namespace QX {

// Holds the settings of one document and reads them back as text, bool or float. Fetch replaces
// the whole set on success and then fires `updated`, while a failed fetch keeps the earlier
// values. The getters look only at that set, so before the first successful fetch every key counts
// as missing.
RemoteSettings::RemoteSettings(std::string url) : url(std::move(url)) {}

void RemoteSettings::Fetch() {
    if (url.empty()) return;
    std::weak_ptr<int> token = alive;
    FetchConfigDocument(url, [this, token](ConfigFetchResult result) {
        if (token.expired()) return;
        if (result.status != ConfigFetchResult::Status::Ok) {
            QXLog::Warning(fmt::format("RemoteSettings fetch failed: {}", result.error));
            return;
        }
        settings = std::move(result.values);
        // Invoked after the assignment, so listeners already read the new values. An empty
        // document still clears the old settings, but without a signal.
        if (!settings.empty()) updated.Invoke();
    });
}

std::optional<std::string> RemoteSettings::GetString(std::string_view key) const {
    const auto it = settings.find(key);
    if (it == settings.end()) return std::nullopt;
    return it->second;
}

bool RemoteSettings::GetBool(std::string_view key) const {
    std::string text = GetString(key).value_or("");
    // Going through unsigned char matters: tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "true" || text == "1";
}

float RemoteSettings::GetFloat(std::string_view key) const {
    return static_cast<float>(AdUtils::ParserDouble(GetString(key).value_or(""), 0));
}

}  // namespace QX
