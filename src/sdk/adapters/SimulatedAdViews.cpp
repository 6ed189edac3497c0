// SPDX-License-Identifier: MIT
#include "sdk/adapters/SimulatedAdViews.h"

#include <fmt/format.h>

#include <utility>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "sdk/ui/QXWidgets.h"

namespace QX::SimulatedAdViews {

namespace {

// Builds the simulated adverts, banner strips and dialogs as small trees of engine objects under
// the parent it is given. Presses leave through the callbacks passed in; nothing here closes or
// destroys a view, so that stays with the caller. The two setters find their text by the child
// name the makers gave it, so maker and setter must keep using the same constant.
constexpr engine::Color PANEL{24, 28, 38, 245};
constexpr engine::Color STRIP{40, 46, 60, 255};
constexpr engine::Color ACCENT{255, 196, 0, 255};
constexpr engine::Color BUTTON{70, 120, 200, 255};
constexpr float BANNER_HEIGHT = 100;

using QXWidgets::Area;
using QXWidgets::Label;

engine::Object& CloseButton(engine::Object& parent, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                            std::function<void()> onClose) {
    engine::Object& close = Area(parent, CLOSE, anchorMin, anchorMax);
    close.AddComponent<engine::Image>().color = BUTTON;
    close.AddComponent<engine::Button>().AddListener(std::move(onClose));
    Label(Area(close, "Label", {0, 0}, {1, 1}), "Close", 36, engine::WHITE, true);
    return close;
}

}  // namespace

engine::Object& MakeAdvert(engine::Object& parent, std::string_view kind, std::string_view adUnitId,
                           std::function<void()> onClick, std::function<void()> onClose) {
    engine::Object& advert = Area(parent, ADVERT, {0, 0}, {1, 1});
    advert.AddComponent<engine::Image>().color = PANEL;
    // The button sits on the panel itself, which makes the whole advert the click area; closing
    // has a child button of its own.
    advert.AddComponent<engine::Button>().AddListener(std::move(onClick));
    Label(Area(advert, "Title", {0.05f, 0.6f}, {0.95f, 0.75f}), "TEST ADVERT", 72, ACCENT, true);
    Label(Area(advert, "Detail", {0.05f, 0.48f}, {0.95f, 0.6f}),
          fmt::format("{} from the simulated network\n{}", kind, adUnitId), 32, engine::WHITE);
    // Left empty until SetCountdown fills it in.
    Label(Area(advert, COUNTDOWN, {0.05f, 0.38f}, {0.95f, 0.48f}), "", 36, ACCENT);
    CloseButton(advert, {0.3f, 0.2f}, {0.7f, 0.28f}, std::move(onClose));
    advert.SetAsLastSibling();
    return advert;
}

void SetCountdown(engine::Object& advert, std::string text) {
    // Does nothing when the child or its text component is absent.
    if (engine::Object* countdown = advert.Find(COUNTDOWN))
        if (auto* label = countdown->GetComponent<engine::Text>()) label->text = std::move(text);
}

engine::Object& MakeBanner(engine::Object& parent, std::string_view adUnitId, bool top,
                           std::function<void()> onClick) {
    // One value serves as anchor and pivot. With `top` it is 1: both anchors lie on the upper edge
    // and the strip hangs down from it. Otherwise it is 0 and the strip stands on the lower edge.
    const float y = top ? 1.0f : 0.0f;
    engine::Object& banner = Area(parent, BANNER, {0, y}, {1, y});
    auto& t = banner.Transform();
    t.pivot = {0.5f, y};
    // The anchors span the full width but no height, so the height comes from here alone.
    t.sizeDelta = {0, BANNER_HEIGHT};
    banner.AddComponent<engine::Image>().color = STRIP;
    banner.AddComponent<engine::Button>().AddListener(std::move(onClick));
    Label(Area(banner, "Label", {0, 0}, {1, 1}), fmt::format("Test banner · {}", adUnitId), 30, ACCENT);
    return banner;
}

engine::Object& MakeDialog(engine::Object& parent, std::string name, std::string title, std::string body,
                           std::function<void()> onClose) {
    engine::Object& dialog = Area(parent, std::move(name), {0, 0}, {1, 1});
    dialog.AddComponent<engine::Image>().color = PANEL;
    Label(Area(dialog, "Title", {0.05f, 0.85f}, {0.95f, 0.95f}), std::move(title), 44, ACCENT, true);
    auto& text = Label(Area(dialog, BODY, {0.05f, 0.2f}, {0.95f, 0.84f}), std::move(body), 26, engine::WHITE);
    // Long text, such as a list of ad units, starts at the top and grows downwards.
    text.alignment = engine::TextAlign::UpperLeft;
    CloseButton(dialog, {0.3f, 0.06f}, {0.7f, 0.14f}, std::move(onClose));
    dialog.SetAsLastSibling();
    return dialog;
}

void SetDialogBody(engine::Object& dialog, std::string body) {
    if (engine::Object* area = dialog.Find(BODY))
        if (auto* label = area->GetComponent<engine::Text>()) label->text = std::move(body);
}

}  // namespace QX::SimulatedAdViews
