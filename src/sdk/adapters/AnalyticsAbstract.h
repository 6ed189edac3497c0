// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace QX {

// The base of an analytics service connector: every operation does nothing here, so a
// connector overrides only what its service takes.
class AnalyticsAbstract {
public:
    enum class Mode : int { Undefine = 0, Facebook = 1, GA = 2, Firebase = 3, Umeng = 4, Huawei = 5 };
    using Values = std::map<std::string, std::string>;

    virtual ~AnalyticsAbstract() = default;

    bool isReady = false;

    virtual void Init() {}
    virtual void StartLevel(std::string_view /*level01*/, std::string_view /*level02*/) {}
    virtual void FinishLevel(std::string_view /*level01*/, std::string_view /*level02*/, int /*score*/) {}
    virtual void FinishLevel(std::string_view /*level01*/, std::string_view /*level02*/) {}
    virtual void FailLevel(std::string_view /*level01*/, std::string_view /*level02*/) {}
    virtual void OnEvent(std::string_view /*eventName*/) {}
    virtual void OnEvent(std::string_view /*eventName*/, float /*value*/) {}
    virtual void OnEvent(std::string_view /*eventName*/, const Values& /*values*/) {}
    virtual void OnResume() {}
    virtual void OnPause() {}
    virtual void OnAdEvent(std::string_view /*adForm*/, std::string_view /*adAction*/,
                           std::string_view /*adType*/) {}
    virtual void OnRecommendEvent(std::string_view /*eventName*/, std::string_view /*value*/) {}
    virtual void OnBusinessEvent(std::string_view /*itemId*/, std::string_view /*currency*/, int /*amount*/,
                                 std::string_view /*price*/, std::string_view /*receipt*/) {}
    virtual void SetCustomDimension01(std::string_view /*s*/) {}
    virtual void SetCustomDimension02(std::string_view /*s*/) {}
    virtual void SetCustomDimension03(std::string_view /*s*/) {}
    virtual Mode GetMode() const { return Mode::Undefine; }
};

}  // namespace QX
