// SPDX-License-Identifier: MIT
#include "sdk/core/CloudConfigService.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "sdk/core/AdUtils.h"
#include "engine/Engine.h"
#include "engine/MainThreadQueue.h"

namespace QX {

// Keeps three sets of values: defaults, the last fetched document and the active set that readers
// see before the defaults. FetchAsync fills the fetched set, and its values stay invisible until
// ActivateAsync copies them over. Completions go through Later or the HTTP callback, both guarded
// by the `alive` token so that nothing touches a destroyed service.
CloudConfigService::CloudConfigService(std::string url) : url(std::move(url)) {}

// Posts the work to the main thread queue of the current engine, or runs it at once when there is
// no engine. The token expires with this object, and work still queued then is dropped without
// calling its completion.
void CloudConfigService::Later(std::function<void()> work) {
    std::weak_ptr<int> token = alive;
    auto guarded = [token, work = std::move(work)] {
        if (!token.expired()) work();
    };
    if (engine::Engine* current = engine::Engine::Current()) {
        current->GetMainThreadQueue().Post(std::move(guarded));
    } else {
        guarded();
    }
}

void CloudConfigService::SetDefaultsAsync(ConfigValues values, std::function<void()> done) {
    defaults = std::move(values);
    Later([done = std::move(done)] {
        if (done) done();
    });
}

void CloudConfigService::FetchAsync(std::chrono::seconds cacheLifetime,
                                    std::function<void(TaskOutcome)> done) {
    const Clock::time_point now = Clock::now();
    // Stores the status before calling `done`, so a completion can read LastFetchStatus for the
    // reason behind a Faulted outcome.
    const auto finish = [this, done](FetchStatus status) {
        lastFetchStatus = status;
        if (done) done(status == FetchStatus::Success ? TaskOutcome::Completed : TaskOutcome::Faulted);
    };
    // With a lifetime of 3600 seconds, a fetch 3599 seconds after a success uses the cache and one
    // at 3600 goes out again.
    if (hasFetched && lastFetchStatus == FetchStatus::Success && now - lastFetchTime < cacheLifetime) {
        Later([finish] { finish(FetchStatus::Success); });
        return;
    }
    if (lastFetchStatus == FetchStatus::Throttled && now < throttledEnd) {
        Later([finish] { finish(FetchStatus::Throttled); });
        return;
    }
    lastFetchStatus = FetchStatus::Pending;
    if (url.empty()) {
        Later([finish] { finish(FetchStatus::Failure); });
        return;
    }
    std::weak_ptr<int> token = alive;
    FetchConfigDocument(url, [this, token, finish, cacheLifetime](ConfigFetchResult result) {
        if (token.expired()) return;
        switch (result.status) {
            case ConfigFetchResult::Status::Ok:
                fetched = std::move(result.values);
                hasFetched = true;
                lastFetchTime = Clock::now();
                finish(FetchStatus::Success);
                break;
            case ConfigFetchResult::Status::Throttled:
                // The wait is the lifetime passed by the caller; nothing from the response sets
                // it. The earlier fetched values stay in place.
                throttledEnd = Clock::now() + cacheLifetime;
                finish(FetchStatus::Throttled);
                break;
            default:
                finish(FetchStatus::Failure);
                break;
        }
    });
}

void CloudConfigService::ActivateAsync(std::function<void(bool)> done) {
    // Must be compared before the copy below. `fetched` is kept, so activating twice without a new
    // fetch reports false the second time.
    const bool changed = hasFetched && fetched != active;
    if (hasFetched) active = fetched;
    Later([done = std::move(done), changed] {
        if (done) done(changed);
    });
}

std::vector<std::string> CloudConfigService::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, _] : active) keys.push_back(key);
    for (const auto& [key, _] : defaults)
        if (!active.contains(key)) keys.push_back(key);
    return keys;
}

std::string CloudConfigService::GetString(std::string_view key) const {
    // Presence decides, not content: an active empty string hides a non-empty default.
    if (const auto it = active.find(key); it != active.end()) return it->second;
    if (const auto it = defaults.find(key); it != defaults.end()) return it->second;
    return {};
}

bool CloudConfigService::GetBool(std::string_view key) const {
    std::string text = GetString(key);
    // std::tolower needs a value in the unsigned char range, hence the lambda's parameter type.
    // "TRUE" and "1" are true; "yes" is not.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "true" || text == "1";
}

double CloudConfigService::GetDouble(std::string_view key) const {
    return AdUtils::ParserDouble(GetString(key), 0);
}

}  // namespace QX
