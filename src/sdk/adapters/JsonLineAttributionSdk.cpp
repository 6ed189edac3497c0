// SPDX-License-Identifier: MIT
#include "sdk/adapters/JsonLineAttributionSdk.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace QX {

// Reads callback data into a flat map and plays the attribution service with a local file and one
// short-lived thread. InitSdk stores the listener, StartSdk reports the install to it once, and
// the destructor waits for that report. InitSdk has to come before StartSdk, which does not report
// again for a listener set later. In the map, strings lose their quotes and other values keep
// their JSON text, so ORGANIC_INSTALL gives af_status "Organic" and is_first_launch "true".
std::map<std::string, std::string> AttributionSdk::CallbackStringToDictionary(std::string_view text) {
    std::map<std::string, std::string> values;
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return values;
    for (const auto& [key, value] : json.items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return values;
}

JsonLineAttributionSdk::JsonLineAttributionSdk(std::filesystem::path file, std::uintmax_t limitBytes)
    : out(std::move(file), limitBytes) {}

// Destroying a joinable std::thread ends the program, hence the join. The listener must stay alive
// until it returns.
JsonLineAttributionSdk::~JsonLineAttributionSdk() {
    if (conversion.joinable()) conversion.join();
}

void JsonLineAttributionSdk::InitSdk(std::string_view devKey, std::string_view /*appId*/,
                                     AttributionConversionListener* conversionListener) {
    listener = conversionListener;
    // Only what is wrong with the key is said, never the key.
    if (devKey.empty())
        engine::Log::Info("attribution: no developer key is set; events are kept in the local file only");
    else if (devKey.size() != DEV_KEY_LENGTH)
        engine::Log::Warning("attribution: the developer key has " + std::to_string(devKey.size()) +
                             " characters, not " + std::to_string(DEV_KEY_LENGTH));
}

void JsonLineAttributionSdk::StartSdk() {
    if (started) return;
    started = true;
    if (listener == nullptr) return;
    // The pointer is copied into the thread, so a later InitSdk cannot change it under the running
    // callback.
    conversion = std::thread([target = listener] { target->onConversionDataSuccess(ORGANIC_INSTALL); });
}

// Does not depend on StartSdk: events sent earlier are written too. The debug flag governs the log
// line, not the file.
void JsonLineAttributionSdk::SendEvent(std::string_view eventName, const Attributes& attributes) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = static_cast<std::int64_t>(std::time(nullptr));
    line["event"] = std::string(eventName);
    nlohmann::ordered_json atts = nlohmann::ordered_json::object();
    // A repeated key keeps its first place but takes the last value: a=1, b=2, a=3 gives
    // {"a":"3","b":"2"}.
    for (const auto& [key, value] : attributes) atts[key] = value;
    line["attributes"] = std::move(atts);
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (debug) engine::Log::Debug("attribution " + text);
    if (!out.Append(text)) engine::Log::Warning("attribution: cannot append to " + out.File().string());
}

}  // namespace QX
