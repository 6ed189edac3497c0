// SPDX-License-Identifier: MIT
#include "sdk/ui/UIUtils.h"

#include <fmt/format.h>

#include <optional>
#include <utility>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "sdk/core/QXLog.h"
#include "sdk/selfpromo/SelfAd.h"
#include "sdk/selfpromo/SelfAdAsset.h"

namespace QX {

namespace {

// Helpers shared by the promotion dialogs and the gift icon: loading a local picture into an
// image, parsing HTML colours, keeping a rect clear of the banner and handling a click on a
// campaign. They keep no state of their own. `SetTexture` is a coroutine, so what it refers to
// must live past its suspension, while the others finish within the call.
constexpr std::string_view FILE_SCHEME = "file://";

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

}  // namespace

engine::Task UIUtils::SetTexture(engine::Image& uiImage, std::string textureLocalUrl,
                                 Callback<> finCallback) {
    std::string address = textureLocalUrl;
    if (address.find("file:///") == std::string::npos)
        address = std::string(FILE_SCHEME) + (address.starts_with("/") ? "" : "/") + address;
    const std::string path = address.substr(FILE_SCHEME.size());
    std::string error;
    std::optional<engine::Sprite> sprite;
    if (engine::Engine* current = engine::Engine::Current())
        sprite = current->GetResources().LoadPictureFile(path, SelfAdAsset::PICTURE_LIMITS, &error);
    else
        error = "no engine";
    // The load takes a frame, as a web request for the file would.
    co_await engine::NextFrame();
    QXLog::Debug(fmt::format("UIUtils SetTexture error: {} , url: {}", error, address));
    // On a failed load the image keeps the sprite and colour it had.
    if (sprite) {
        uiImage.sprite = sprite;
        uiImage.color = engine::WHITE;
    }
    if (finCallback) finCallback();
}

engine::Color UIUtils::ColorWithHtmlStr(std::string_view colorStr) {
    const auto fail = [colorStr] {
        QXLog::Warning(fmt::format("Parse html color str : {} error!", colorStr));
        return engine::BLACK;
    };
    // The size test comes first, as `front()` must not be called on an empty view.
    if (colorStr.size() < 2 || colorStr.front() != '#') return fail();
    const std::string_view hex = colorStr.substr(1);
    const bool shortForm = hex.size() == 3 || hex.size() == 4;
    if (!shortForm && hex.size() != 6 && hex.size() != 8) return fail();
    const std::size_t width = shortForm ? 1 : 2;
    // Alpha starts at 255, so the forms without an alpha part come out opaque.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    // The accepted lengths give 3 or 4 rounds, so `i` never passes the last channel.
    for (std::size_t i = 0; i * width < hex.size(); ++i) {
        int value = 0;
        for (std::size_t k = 0; k < width; ++k) {
            const std::optional<int> digit = HexDigit(hex[i * width + k]);
            if (!digit) return fail();
            value = value * 16 + *digit;
        }
        // Times 17 doubles a single hex digit: 8 becomes 136, which is 0x88, and F becomes 255, so
        // "#F80" equals "#FF8800".
        channels[i] = static_cast<std::uint8_t>(shortForm ? value * 17 : value);
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

void UIUtils::InsetForBanner(engine::Object& box, AdBannerPosition position, float height) {
    const float top = position == AdBannerPosition::Top ? height : 0;
    const float bottom = position == AdBannerPosition::Bottom ? height : 0;
    auto& t = box.Transform();
    t.SetAnchors({0, 0}, {1, 1});
    // Edges `bottom` above and `top` below the parent's: the rect is that much shorter, and
    // its pivot sits where the anchors' reference point moves to.
    t.sizeDelta = {0, -(top + bottom)};
    // For a bottom banner of 100 and a pivot of 0.5, `sizeDelta.y` is -100 and the position 100 -
    // 50 = 50: in a parent 1280 high the rect covers 100 to 1280. For a top banner the position is
    // -50 and the rect covers 0 to 1180.
    t.anchoredPosition = {0, bottom + t.sizeDelta.y * t.pivot.y};
}

void UIUtils::OpenCampaign(const SelfAdCampaign& campaign, std::string_view recommendEvent,
                           engine::Platform& platform) {
    // The event needs the store object, the link does not: without a store the page is still
    // opened.
    if (SelfAd* store = SelfAd::Instance()) store->RecordRecommendEvent(recommendEvent, campaign);
    QXLog::Debug("OnAdClick : " + campaign.url);
    platform.OpenUrl(campaign.url);
}

}  // namespace QX
