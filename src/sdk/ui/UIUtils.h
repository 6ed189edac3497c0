// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Task.h"
#include "sdk/ads/AdBase.h"
#include "sdk/core/Callback.h"

namespace engine {
class Image;
class Object;
class Platform;
}  // namespace engine

namespace QX {

struct SelfAdCampaign;

struct UIUtils {
    // Puts the picture of a local file (a cached download, "file://" or a plain path) into
    // the image, then calls `finCallback`, also when the picture could not be read, so a
    // dialog reveals its picture area either way. Run it as a task of a component that lives
    // at least as long as the image. Only PNG files within the download limits are read.
    static engine::Task SetTexture(engine::Image& uiImage, std::string textureLocalUrl,
                                   Callback<> finCallback);
    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; anything else is black (logged).
    static engine::Color ColorWithHtmlStr(std::string_view colorStr);
    // Keeps a rect that covers its parent clear of a banner: the top edge comes down, or the
    // bottom edge goes up, by `height`; a custom banner position changes nothing.
    static void InsetForBanner(engine::Object& box, AdBannerPosition position, float height);
    // A click on a promotion: the analytics event, then the store page through the platform's
    // opener (http(s) only).
    static void OpenCampaign(const SelfAdCampaign& campaign, std::string_view recommendEvent,
                             engine::Platform& platform);
};

}  // namespace QX
