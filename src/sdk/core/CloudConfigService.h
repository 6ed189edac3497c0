// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/ConfigDocument.h"

namespace QX {

// Stand-in for a cloud remote-configuration service: defaults set by the app, values fetched
// from an address and made active on request, and the status of the last fetch. A fetch
// within the cache lifetime of a successful one answers from the cache; HTTP 429 throttles
// for the cache lifetime. Completions run on the main thread, never inside the call.
class CloudConfigService {
public:
    enum class FetchStatus { Success, Failure, Throttled, Pending };
    enum class TaskOutcome { Completed, Faulted, Canceled };
    using Clock = std::chrono::system_clock;

    explicit CloudConfigService(std::string url);

    void SetDefaultsAsync(ConfigValues defaults, std::function<void()> done);
    void FetchAsync(std::chrono::seconds cacheLifetime, std::function<void(TaskOutcome)> done);
    // Makes the fetched values active; true when that changed anything.
    void ActivateAsync(std::function<void(bool)> done);

    FetchStatus LastFetchStatus() const { return lastFetchStatus; }
    Clock::time_point LastFetchTime() const { return lastFetchTime; }
    Clock::time_point ThrottledEndTime() const { return throttledEnd; }

    // Active keys and defaults, each once.
    std::vector<std::string> Keys() const;
    // The active value, else the default, else "".
    std::string GetString(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    double GetDouble(std::string_view key) const;

private:
    void Later(std::function<void()> work);

    std::string url;
    ConfigValues defaults;
    ConfigValues fetched;
    ConfigValues active;
    bool hasFetched = false;
    FetchStatus lastFetchStatus = FetchStatus::Pending;
    Clock::time_point lastFetchTime{};
    Clock::time_point throttledEnd{};
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace QX
