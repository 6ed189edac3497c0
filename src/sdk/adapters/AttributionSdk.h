// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QX {

// What the attribution service tells the app about its install and its deep links. The service
// may call these on a thread of its own.
class AttributionConversionListener {
public:
    virtual ~AttributionConversionListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

// The attribution service as the app calls it.
class AttributionSdk {
public:
    // Attributes in the order they were added.
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    virtual ~AttributionSdk() = default;

    // The developer key authenticates the app with the service; it is never logged or stored.
    virtual void InitSdk(std::string_view devKey, std::string_view appId,
                         AttributionConversionListener* listener) = 0;
    virtual void SetIsDebug(bool verbose) = 0;
    virtual void StartSdk() = 0;
    virtual void SendEvent(std::string_view eventName, const Attributes& attributes) = 0;

    // The service's own reading of the data its callbacks carry: a flat JSON object as
    // key -> text (numbers and flags as their JSON text); empty when the text is no object.
    static std::map<std::string, std::string> CallbackStringToDictionary(std::string_view text);
};

}  // namespace QX
