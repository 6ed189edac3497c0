// SPDX-License-Identifier: MIT
#include "sdk/core/ConfigDocument.h"

#include <fmt/format.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

#include "sdk/core/QXLog.h"
#include "sdk/core/QXPrefs.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/WebUrl.h"

namespace QX {

// Finds a configuration address, downloads the document behind it and turns its JSON object into a
// flat map of strings. FetchConfigDocument sorts each response into one status and hands a
// complete 200 body to ParseConfigDocument, whose failure reason ends up in the result. `error`
// may be null here, and it is left untouched on success.
std::optional<ConfigValues> ParseConfigDocument(std::string_view body, std::string* error) {
    const auto fail = [&](std::string why) -> std::optional<ConfigValues> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Checked before parsing, so an oversized body costs no parse; exactly 1048576 bytes still
    // pass.
    if (body.size() > MAX_CONFIG_DOCUMENT_BYTES) return fail("document too large");
    // The false argument turns exceptions off, so malformed text gives a discarded value that the
    // next line tests.
    const nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
    if (document.is_discarded()) return fail("not valid JSON");
    if (!document.is_object()) return fail("not a JSON object");
    ConfigValues values;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            // dump() gives the JSON text, so true becomes "true" and 0.5 becomes "0.5", forms that
            // CloudConfigService's GetBool and GetDouble can read.
            values[key] = value.dump();
        } else {
            // A null, array or nested object loses just its own key; the rest of the document is
            // still used.
            QXLog::Warning(fmt::format("config document: {} is not a plain value, ignored", key));
        }
    }
    return values;
}

void FetchConfigDocument(const std::string& url, std::function<void(ConfigFetchResult)> done) {
    engine::Engine* current = engine::Engine::Current();
    if (current == nullptr || !engine::IsWebUrl(url)) {
        ConfigFetchResult result;
        result.error = current == nullptr ? "no engine" : "not an http(s) address";
        // Runs `done` inside this call, so callers must have their state ready before they start
        // the fetch. The status keeps its initial NetworkError.
        done(std::move(result));
        return;
    }
    engine::HttpOptions options;
    options.timeoutSeconds = CONFIG_FETCH_TIMEOUT_SECONDS;
    options.maxBodyBytes = MAX_CONFIG_DOCUMENT_BYTES;
    current->GetHttp().Get(url, options, [done = std::move(done)](engine::HttpResponse response) {
        ConfigFetchResult result;
        result.httpStatus = response.status;
        // A status means an answer came (the error text then names it), unless the transfer
        // broke off during a 200 answer.
        if (response.status == 0 || (response.status == 200 && !response.error.empty())) {
            result.status = ConfigFetchResult::Status::NetworkError;
            result.error = response.error;
        } else if (response.status == 429) {
            result.status = ConfigFetchResult::Status::Throttled;
        } else if (response.status != 200) {
            result.status = ConfigFetchResult::Status::HttpError;
            result.error = fmt::format("HTTP {}", response.status);
        } else if (auto values = ParseConfigDocument(response.body, &result.error)) {
            result.status = ConfigFetchResult::Status::Ok;
            result.values = std::move(*values);
        } else {
            result.status = ConfigFetchResult::Status::BadDocument;
        }
        done(std::move(result));
    });
}

std::string ConfiguredUrl(std::string_view prefKey, const char* envVar) {
    std::string url = QXPrefs::GetString(prefKey, "");
    // The variable is consulted only when the preference is empty; a preference that holds a
    // refused address does not fall back to it.
    if (url.empty() && envVar != nullptr) {
        // std::getenv returns null for an unset variable, and a std::string must not be assigned
        // from null.
        if (const char* fromEnv = std::getenv(envVar)) url = fromEnv;
    }
    if (url.empty()) return {};
    std::string problem;
    if (!engine::IsWebUrl(url, &problem)) {
        QXLog::Warning(
            fmt::format("configuration address for {} is refused ({}), ignored", prefKey, problem));
        return {};
    }
    return url;
}

}  // namespace QX
