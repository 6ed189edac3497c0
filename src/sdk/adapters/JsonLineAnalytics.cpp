// SPDX-License-Identifier: MIT
#include "sdk/adapters/JsonLineAnalytics.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace QX {

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

// Turns analytics calls into JSON lines in a size-limited file. Each event method shapes its
// arguments into one parameter object and hands it to Write, which asks Takes whether the event is
// wanted, then logs and appends it. The readiness given here takes effect only through Init.
JsonLineAnalytics::JsonLineAnalytics(std::filesystem::path file, bool ready, std::uintmax_t limitBytes)
    : serviceReady(ready), out(std::move(file), limitBytes) {}

void JsonLineAnalytics::Init() {
    isReady = serviceReady;
}

// A colon anywhere refuses the name: "SdkError:Remoteconfig_Fetch" is left out, "IsTablet" is
// taken.
bool JsonLineAnalytics::Takes(std::string_view eventName) const {
    return isReady && eventName.find(':') == std::string_view::npos;
}

// Compact output with escaped line breaks keeps an event on one line whatever its text holds, and
// invalid UTF-8 is replaced, not thrown on. A failed append loses the event but for the debug log.
template <class Params>
void JsonLineAnalytics::Write(std::string_view eventName, const Params& params) {
    if (!Takes(eventName)) return;
    Json line = Json::object();
    line["time"] = static_cast<std::int64_t>(std::time(nullptr));
    line["event"] = std::string(eventName);
    if (!params.is_null()) line["params"] = params;
    const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
    engine::Log::Debug("analytics " + text);
    if (!out.Append(text)) engine::Log::Warning("analytics: cannot append to " + out.File().string());
}

void JsonLineAnalytics::OnEvent(std::string_view eventName) {
    Write(eventName, Json());
}

// The event name doubles as the parameter key: "score" with 2.5 gives "params":{"score":2.5}.
void JsonLineAnalytics::OnEvent(std::string_view eventName, float value) {
    Json params = Json::object();
    params[std::string(eventName)] = value;
    Write(eventName, params);
}

// An empty set of values still writes "params":{}, unlike the form without values.
void JsonLineAnalytics::OnEvent(std::string_view eventName, const Values& values) {
    Json params = Json::object();
    for (const auto& [key, value] : values) params[key] = value;
    Write(eventName, params);
}

// The ad form becomes the event name and the action the key, as in
// "event":"ADBanner","params":{"Loaded":TYPE}.
void JsonLineAnalytics::OnAdEvent(std::string_view adForm, std::string_view adAction,
                                  std::string_view adType) {
    Json params = Json::object();
    params[std::string(adAction)] = std::string(adType);
    Write(adForm, params);
}

void JsonLineAnalytics::OnRecommendEvent(std::string_view eventName, std::string_view value) {
    Json params = Json::object();
    params[std::string(eventName)] = std::string(value);
    Write(eventName, params);
}

// The name is fixed and has no colon, so only readiness decides whether a purchase is written.
void JsonLineAnalytics::OnBusinessEvent(std::string_view itemId, std::string_view currency, int amount,
                                        std::string_view price, std::string_view /*receipt*/) {
    // The receipt proves a purchase to the store; it has no place in an analytics file.
    Json params = Json::object();
    params["itemId"] = std::string(itemId);
    params["currency"] = std::string(currency);
    params["amount"] = amount;
    params["price"] = std::string(price);
    Write(PURCHASE_EVENT, params);
}

}  // namespace QX
