// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "sdk/adapters/AnalyticsAbstract.h"
#include "sdk/core/JsonLinesFile.h"

namespace QX {

// The analytics service of this game, played by a file of our own: every event it takes is one
// JSON line {"time":UNIX,"event":NAME[,"params":{...}]} appended to a file in the data folder (and
// written to the debug log). It fills the service slot `Mode::Firebase`: ready only when the
// start-up found the services available, and event names with ":" (the SDK's error events) stay
// out of it. Main thread.
class JsonLineAnalytics : public AnalyticsAbstract {
public:
    static constexpr const char* FILE_NAME = "analytics-events.jsonl";
    static constexpr const char* PURCHASE_EVENT = "purchase";

    JsonLineAnalytics(std::filesystem::path file, bool serviceReady,
                      std::uintmax_t limitBytes = JsonLinesFile::DEFAULT_LIMIT);

    void Init() override;
    void OnEvent(std::string_view eventName) override;
    void OnEvent(std::string_view eventName, float value) override;
    void OnEvent(std::string_view eventName, const Values& values) override;
    void OnAdEvent(std::string_view adForm, std::string_view adAction, std::string_view adType) override;
    void OnRecommendEvent(std::string_view eventName, std::string_view value) override;
    void OnBusinessEvent(std::string_view itemId, std::string_view currency, int amount,
                         std::string_view price, std::string_view receipt) override;
    Mode GetMode() const override { return Mode::Firebase; }

    const std::filesystem::path& File() const { return out.File(); }

private:
    bool Takes(std::string_view eventName) const;
    // `params` is a JSON object, or null for none.
    template <class Params>
    void Write(std::string_view eventName, const Params& params);

    bool serviceReady;
    JsonLinesFile out;
};

}  // namespace QX
