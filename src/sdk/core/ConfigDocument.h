// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace QX {

// The remote configuration stand-ins read one JSON object of values by key, fetched over
// HTTP: {"ad_opts": "banner_on=1;full_on=1", "max_gdpr": true, "ratio": 0.5}. Strings are
// kept as they are, numbers and booleans as their JSON text; other members are ignored.
using ConfigValues = std::map<std::string, std::string, std::less<>>;

struct ConfigFetchResult {
    enum class Status { Ok, NetworkError, HttpError, Throttled, BadDocument };
    Status status = Status::NetworkError;
    long httpStatus = 0;
    ConfigValues values;
    std::string error;
};

inline constexpr std::size_t MAX_CONFIG_DOCUMENT_BYTES = 1 << 20;
inline constexpr float CONFIG_FETCH_TIMEOUT_SECONDS = 10;

// Parses a document; none (with the reason) when it is not a JSON object or too large.
std::optional<ConfigValues> ParseConfigDocument(std::string_view body, std::string* error);

// GETs the document with the current engine's HTTP client; `done` runs on the main thread.
// Without an engine it answers at once with a network error.
void FetchConfigDocument(const std::string& url, std::function<void(ConfigFetchResult)> done);

// The address set in the preference `prefKey`, else in the environment variable `envVar`;
// "" when neither holds an address the HTTP client would fetch (engine::IsWebUrl; anything
// else is logged and ignored).
std::string ConfiguredUrl(std::string_view prefKey, const char* envVar);

}  // namespace QX
