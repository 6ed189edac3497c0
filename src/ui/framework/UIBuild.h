// SPDX-License-Identifier: MIT
#pragma once
// Small builders for screens made in code: themed labels, panels and buttons, and the standard
// dialog frame (dimmed backdrop, centred panel with a title banner and a content column).

#include <optional>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/Texture.h"
#include "ui/framework/UITheme.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Velquor {

class SlicedImage;
class UIDialog;
class VBoxContainer;

// The parts of a dialog frame a screen fills in.
struct DialogFrame {
    engine::Object* panel = nullptr;    // scaled by the dialog's clips ("Center/Panel")
    engine::Text* title = nullptr;
    engine::Object* content = nullptr;  // a column: add the screen's rows here
    engine::Button* close = nullptr;    // the round button at the panel's corner, if asked for
};

struct UIBuild {
    static constexpr std::string_view ATLAS = "Textures/Table";
    static constexpr std::string_view ROUND_SPRITE = "ui_round";
    // The corner radius of the round sprite, in its pixels.
    static constexpr float ROUND_BORDER = 48;
    static constexpr std::string_view PANEL_PATH = "Center/Panel";

    // A sprite of the UI atlas (the icons are "icon_close", "icon_settings", ...).
    static std::optional<engine::Sprite> Sprite(std::string_view name);

    static engine::Object& Node(engine::Object& parent, std::string name);
    template <class C>
    static C& Add(engine::Object& parent, std::string name) {
        return Node(parent, std::move(name)).AddComponent<C>();
    }
    // The object's LayoutElement, added when missing.
    static LayoutElement& Element(engine::Object& object);

    static SlicedImage& Face(engine::Object& object, const PanelStyle& style);
    static void Style(engine::Text& text, const LabelStyle& style);

    // A face with its padding (a MarginContainer): put one child in it, usually a box.
    static engine::Object& Panel(engine::Object& parent, std::string name, std::string_view style,
                                 const UITheme& theme = UITheme::Standard());
    // Wrapping labels grow their row in height; others are one line as wide as their text.
    static engine::Text& Label(engine::Object& parent, std::string name, std::string text, std::string_view style,
                               bool wrap = true, const UITheme& theme = UITheme::Standard());
    // A themed button with a text (child "Label"); it grows with a long text and is never
    // smaller than its style's minimum (at least 88 x 88).
    static engine::Button& Button(engine::Object& parent, std::string name, std::string text, std::string_view style,
                                  const UITheme& theme = UITheme::Standard());
    static engine::Button& IconButton(engine::Object& parent, std::string name, std::string_view icon,
                                      std::string_view style, const UITheme& theme = UITheme::Standard());
    static engine::Image& Icon(engine::Object& parent, std::string name, std::string_view sprite, float size,
                               engine::Color color);

    // Builds the frame inside a dialog's object (stretched over its parent): a backdrop that
    // dims and catches the pointer, and the centred panel.
    static DialogFrame Frame(UIDialog& dialog, std::string title, bool withClose,
                             const UITheme& theme = UITheme::Standard());

    // Every text below root is drawn in the fonts of this language ("ja", "zh-Hans", ...).
    static void SetLanguage(engine::Object& root, std::string_view language);
};

}  // namespace Velquor
