// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace QX {

// Where the configuration comes from. The value names the provider in the SDK settings.
enum class RemoteMode : int { Undefine = 0, Local = 1, EngineSettings = 2, Cloud = 3 };

std::string_view ToString(RemoteMode mode);

// A source of configuration values by key. The base is an empty provider that is never ready.
class RemoteConfigProvider {
public:
    virtual ~RemoteConfigProvider() = default;

    virtual void Init() {}
    virtual bool Ready() { return false; }
    virtual std::string GetValue(std::string_view /*key*/) { return {}; }
    virtual RemoteMode GetMode() const { return RemoteMode::Undefine; }
    virtual double DoubleValue(std::string_view /*key*/) { return 0; }
    virtual bool BoolValue(std::string_view /*key*/) { return false; }
    virtual std::string StringValue(std::string_view /*key*/) { return {}; }
};

}  // namespace QX
