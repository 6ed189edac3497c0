// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Text.h"
#include "ui/framework/Container.h"

namespace Velquor {

struct LabelStyle {
    engine::Color color = engine::BLACK;
    float fontSize = 30;
    bool bold = false;
    engine::TextAlign alignment = engine::TextAlign::MiddleLeft;
};

// A rounded face (SlicedImage): its colour, an optional gradient and lip, the corner radius and
// the padding kept inside it.
struct PanelStyle {
    engine::Color color = engine::WHITE;
    std::optional<engine::Color> bottomColor;
    std::optional<engine::Color> shadowColor;
    float shadowOffset = 6;
    float cornerRadius = 0;
    Margins padding;
};

struct ButtonStyle {
    PanelStyle face;
    LabelStyle label;
    // At least a touch target.
    engine::Vec2 minSize{88, 88};
};

// The UI's look, by name: colours, font sizes, spacing constants, label, panel and button
// styles. Screens name their look ("dialog", "primary", "title") instead of repeating numbers.
// A name the theme lacks gives a plain default and is logged once.
class UITheme {
public:
    // The smallest touch target on the 720 x 1280 canvas.
    static constexpr float MIN_TOUCH_SIZE = 88;

    // The game's look.
    static const UITheme& Standard();

    engine::Color GetColor(std::string_view name) const;
    float GetFontSize(std::string_view name) const;
    float GetConstant(std::string_view name) const;
    const LabelStyle& GetLabel(std::string_view name) const;
    const PanelStyle& GetPanel(std::string_view name) const;
    const ButtonStyle& GetButton(std::string_view name) const;

    void SetColor(std::string name, engine::Color value) { colors[std::move(name)] = value; }
    void SetFontSize(std::string name, float value) { fontSizes[std::move(name)] = value; }
    void SetConstant(std::string name, float value) { constants[std::move(name)] = value; }
    void SetLabel(std::string name, LabelStyle value) { labels[std::move(name)] = value; }
    void SetPanel(std::string name, PanelStyle value) { panels[std::move(name)] = value; }
    // The minimum size never drops below a touch target.
    void SetButton(std::string name, ButtonStyle value);

private:
    template <class T>
    const T& Find(const std::map<std::string, T, std::less<>>& table, std::string_view kind, std::string_view name,
                  const T& fallback) const;

    std::map<std::string, engine::Color, std::less<>> colors;
    std::map<std::string, float, std::less<>> fontSizes;
    std::map<std::string, float, std::less<>> constants;
    std::map<std::string, LabelStyle, std::less<>> labels;
    std::map<std::string, PanelStyle, std::less<>> panels;
    std::map<std::string, ButtonStyle, std::less<>> buttons;
    mutable std::set<std::string, std::less<>> reported;
};

}  // namespace Velquor
