// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "sdk/adapters/AttributionSdk.h"
#include "sdk/core/JsonLinesFile.h"

namespace QX {

// The attribution service of this game, played by a file of our own: every event sent is one
// JSON line {"time":UNIX,"event":NAME,"attributes":{...}} appended to a file in the data folder,
// attributes in the order given. Once started it reports an organic install from its own thread,
// as the service does. The developer key is only checked for presence and length; it never
// reaches the file or the log.
class JsonLineAttributionSdk : public AttributionSdk {
public:
    static constexpr const char* FILE_NAME = "attribution-events.jsonl";
    static constexpr std::size_t DEV_KEY_LENGTH = 22;
    static constexpr const char* ORGANIC_INSTALL = R"({"af_status":"Organic","is_first_launch":true})";

    explicit JsonLineAttributionSdk(std::filesystem::path file,
                                    std::uintmax_t limitBytes = JsonLinesFile::DEFAULT_LIMIT);
    ~JsonLineAttributionSdk() override;

    void InitSdk(std::string_view devKey, std::string_view appId,
                 AttributionConversionListener* listener) override;
    void SetIsDebug(bool verbose) override { debug = verbose; }
    void StartSdk() override;
    void SendEvent(std::string_view eventName, const Attributes& attributes) override;

    bool IsDebug() const { return debug; }
    bool IsStarted() const { return started; }
    const std::filesystem::path& File() const { return out.File(); }

private:
    JsonLinesFile out;
    AttributionConversionListener* listener = nullptr;
    bool debug = false;
    bool started = false;
    std::thread conversion;
};

}  // namespace QX
