// SPDX-License-Identifier: MIT
#include "ui/framework/UITheme.h"

#include <algorithm>

#include "ui/framework/Utils.h"

namespace Velquor {
namespace {

using engine::Color;

// Builds the standard look and answers lookups of colours, sizes and styles by name. The builder
// sets colours, font sizes and constants first, because the label, panel and button styles read
// them back and keep copies. Each getter hands its own table and a static fallback to a shared
// search, which returns the stored entry, or logs a missing name once and returns the fallback.
UITheme MakeStandard() {
    UITheme t;
    // Warm paper panels over the dimmed table, green for what moves the game on.
    t.SetColor("backdrop", {0, 0, 0, 150});
    t.SetColor("panel", {252, 249, 242, 255});
    t.SetColor("panel_bottom", {240, 234, 221, 255});
    t.SetColor("header", {34, 120, 78, 255});
    t.SetColor("header_bottom", {25, 96, 61, 255});
    t.SetColor("text", {43, 47, 51, 255});
    t.SetColor("text_muted", {110, 114, 118, 255});
    t.SetColor("text_on_accent", {255, 255, 255, 255});
    t.SetColor("accent", {61, 176, 88, 255});
    t.SetColor("accent_bottom", {38, 140, 64, 255});
    t.SetColor("accent_lip", {26, 100, 45, 255});
    t.SetColor("secondary", {233, 228, 216, 255});
    t.SetColor("secondary_bottom", {217, 210, 194, 255});
    t.SetColor("secondary_lip", {182, 174, 156, 255});
    t.SetColor("danger", {231, 90, 66, 255});
    t.SetColor("danger_bottom", {200, 60, 42, 255});
    t.SetColor("danger_lip", {150, 42, 28, 255});
    t.SetColor("row", {255, 255, 255, 255});
    t.SetColor("row_lip", {226, 220, 206, 255});
    t.SetColor("gold", {245, 184, 41, 255});
    t.SetColor("divider", {226, 221, 208, 255});

    t.SetFontSize("title", 44);
    t.SetFontSize("heading", 34);
    t.SetFontSize("body", 30);
    t.SetFontSize("caption", 24);
    t.SetFontSize("button", 32);

    t.SetConstant("spacing", 16);
    t.SetConstant("spacing_small", 8);
    t.SetConstant("margin", 32);
    t.SetConstant("corner", 28);
    t.SetConstant("dialog_width", 640);
    t.SetConstant("icon", 56);

    using engine::TextAlign;
    // The styles hold copied values, so changing a colour or font size on the theme later does not
    // alter the styles already made from it.
    t.SetLabel("title", {t.GetColor("text_on_accent"), t.GetFontSize("title"), true, TextAlign::MiddleCenter});
    t.SetLabel("heading", {t.GetColor("text"), t.GetFontSize("heading"), true, TextAlign::MiddleLeft});
    t.SetLabel("body", {t.GetColor("text"), t.GetFontSize("body"), false, TextAlign::MiddleLeft});
    t.SetLabel("body_centre", {t.GetColor("text"), t.GetFontSize("body"), false, TextAlign::MiddleCenter});
    t.SetLabel("caption", {t.GetColor("text_muted"), t.GetFontSize("caption"), false, TextAlign::MiddleLeft});
    t.SetLabel("value", {t.GetColor("text"), t.GetFontSize("body"), true, TextAlign::MiddleRight});

    const float corner = t.GetConstant("corner");
    const float margin = t.GetConstant("margin");
    t.SetPanel("backdrop", {t.GetColor("backdrop"), {}, {}, 0, 0, {}});
    // The dialog and its header use the same radius, 28 + 4 = 32, so their rounded corners match.
    t.SetPanel("dialog", {t.GetColor("panel"), t.GetColor("panel_bottom"), Color{0, 0, 0, 70}, 10, corner + 4,
                          {margin, 0, margin, margin}});
    t.SetPanel("header", {t.GetColor("header"), t.GetColor("header_bottom"), {}, 0, corner + 4,
                          Margins::Symmetric(margin, 22)});
    t.SetPanel("row", {t.GetColor("row"), {}, t.GetColor("row_lip"), 4, 20, Margins::Symmetric(24, 14)});

    // Builds a style from three colours found by suffix: "accent" also reads "accent_bottom" and
    // "accent_lip". A new face name needs all three, or the missing ones turn black and are
    // logged.
    auto button = [&](const char* face, Color text) {
        const std::string f = face;
        ButtonStyle b;
        b.face = {t.GetColor(f), t.GetColor(f + "_bottom"), t.GetColor(f + "_lip"), 6, 24, Margins::Symmetric(28, 14)};
        b.label = {text, t.GetFontSize("button"), true, TextAlign::MiddleCenter};
        // Twice as wide as it is high at its smallest: 176 by 88.
        b.minSize = {UITheme::MIN_TOUCH_SIZE * 2, UITheme::MIN_TOUCH_SIZE};
        return b;
    };
    t.SetButton("primary", button("accent", t.GetColor("text_on_accent")));
    t.SetButton("secondary", button("secondary", t.GetColor("text")));
    t.SetButton("danger", button("danger", t.GetColor("text_on_accent")));
    ButtonStyle icon = button("secondary", t.GetColor("text"));
    // Half of 88 is 44, which makes a button at its minimum size a full circle.
    icon.face.cornerRadius = UITheme::MIN_TOUCH_SIZE / 2;
    // Padding of 16 on each side of an 88 button leaves 56, the same as the "icon" constant.
    icon.face.padding = Margins::All(16);
    icon.minSize = {UITheme::MIN_TOUCH_SIZE, UITheme::MIN_TOUCH_SIZE};
    t.SetButton("icon", icon);
    return t;
}

}  // namespace

const UITheme& UITheme::Standard() {
    // Built on the first call and kept until the program ends, so references into it can be held.
    static const UITheme standard = MakeStandard();
    return standard;
}

void UITheme::SetButton(std::string name, ButtonStyle value) {
    // Each axis is raised separately: {40, 120} becomes {88, 120}.
    value.minSize = {std::max(value.minSize.x, MIN_TOUCH_SIZE), std::max(value.minSize.y, MIN_TOUCH_SIZE)};
    buttons[std::move(name)] = value;
}

// Returns a reference to the table's entry or to the fallback itself, so the fallback must outlive
// the call; the getters pass statics for that reason.
template <class T>
const T& UITheme::Find(const std::map<std::string, T, std::less<>>& table, std::string_view kind,
                       std::string_view name, const T& fallback) const {
    if (auto it = table.find(name); it != table.end()) return it->second;
    // The kind is part of the key because tables share names: "title" is both a font size and a
    // label style, and each is reported on its own.
    std::string key = std::string(kind) + ":" + std::string(name);
    // The insertion succeeds only the first time a key is seen, which keeps a lookup repeated
    // every frame from flooding the log.
    if (reported.insert(key).second)
        Utils::DebugLog(EventDefine::DebugType::DATA_ERROR, "the UI theme has no " + std::string(kind) + " \"" +
                                                                std::string(name) + "\"");
    return fallback;
}

engine::Color UITheme::GetColor(std::string_view name) const {
    static const Color fallback = engine::BLACK;
    return Find(colors, "colour", name, fallback);
}

float UITheme::GetFontSize(std::string_view name) const {
    static const float fallback = 30;
    return Find(fontSizes, "font size", name, fallback);
}

float UITheme::GetConstant(std::string_view name) const {
    // A missing constant counts as zero, so spacing or margins built from it collapse.
    static const float fallback = 0;
    return Find(constants, "constant", name, fallback);
}

const LabelStyle& UITheme::GetLabel(std::string_view name) const {
    static const LabelStyle fallback;
    return Find(labels, "label style", name, fallback);
}

const PanelStyle& UITheme::GetPanel(std::string_view name) const {
    static const PanelStyle fallback;
    return Find(panels, "panel style", name, fallback);
}

const ButtonStyle& UITheme::GetButton(std::string_view name) const {
    // The default style already has the 88 by 88 minimum size, so even an unknown button name
    // keeps a full touch target.
    static const ButtonStyle fallback;
    return Find(buttons, "button style", name, fallback);
}

}  // namespace Velquor
