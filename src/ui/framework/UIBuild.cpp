// SPDX-License-Identifier: MIT
#include "ui/framework/UIBuild.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/framework/ButtonFace.h"
#include "ui/framework/Containers.h"
#include "ui/framework/SlicedImage.h"
#include "ui/framework/UIDialog.h"

namespace Velquor {

std::optional<engine::Sprite> UIBuild::Sprite(std::string_view name) {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return std::nullopt;
    const engine::SpriteAtlas* atlas = engine->GetResources().LoadAtlas(ATLAS);
    return atlas != nullptr ? atlas->Get(name) : std::nullopt;
}

engine::Object& UIBuild::Node(engine::Object& parent, std::string name) {
    return parent.Scene().CreateObject(std::move(name), &parent);
}

LayoutElement& UIBuild::Element(engine::Object& object) {
    if (auto* e = object.GetComponent<LayoutElement>()) return *e;
    return object.AddComponent<LayoutElement>();
}

SlicedImage& UIBuild::Face(engine::Object& object, const PanelStyle& style) {
    SlicedImage* face = object.GetComponent<SlicedImage>();
    if (face == nullptr) face = &object.AddComponent<SlicedImage>();
    face->color = style.color;
    face->bottomColor = style.bottomColor;
    face->shadowColor = style.shadowColor;
    face->shadowOffset = style.shadowOffset;
    face->cornerSize = style.cornerRadius;
    face->border = style.cornerRadius > 0 ? ROUND_BORDER : 0;
    face->sprite = style.cornerRadius > 0 ? Sprite(ROUND_SPRITE) : std::nullopt;
    return *face;
}

void UIBuild::Style(engine::Text& text, const LabelStyle& style) {
    text.color = style.color;
    text.fontSize = style.fontSize;
    text.bold = style.bold;
    text.alignment = style.alignment;
}

engine::Object& UIBuild::Panel(engine::Object& parent, std::string name, std::string_view style,
                               const UITheme& theme) {
    const PanelStyle& s = theme.GetPanel(style);
    engine::Object& panel = Node(parent, std::move(name));
    Face(panel, s);
    panel.AddComponent<MarginContainer>().margins = s.padding;
    return panel;
}

engine::Text& UIBuild::Label(engine::Object& parent, std::string name, std::string text, std::string_view style,
                             bool wrap, const UITheme& theme) {
    engine::Text& label = Node(parent, std::move(name)).AddComponent<engine::Text>(std::move(text));
    Style(label, theme.GetLabel(style));
    label.wrap = wrap;
    return label;
}

engine::Button& UIBuild::Button(engine::Object& parent, std::string name, std::string text, std::string_view style,
                                const UITheme& theme) {
    const ButtonStyle& s = theme.GetButton(style);
    engine::Object& o = Node(parent, std::move(name));
    Face(o, s.face);
    o.raycastTarget = true;
    Element(o).minSize = s.minSize;
    o.AddComponent<MarginContainer>().margins = s.face.padding;
    engine::Text& label = o.Scene().CreateObject("Label", &o).AddComponent<engine::Text>(std::move(text));
    Style(label, s.label);
    o.AddComponent<ButtonFace>();
    return o.AddComponent<engine::Button>();
}

engine::Button& UIBuild::IconButton(engine::Object& parent, std::string name, std::string_view icon,
                                    std::string_view style, const UITheme& theme) {
    const ButtonStyle& s = theme.GetButton(style);
    engine::Object& o = Node(parent, std::move(name));
    Face(o, s.face);
    o.raycastTarget = true;
    Element(o).minSize = s.minSize;
    o.AddComponent<CenterContainer>();
    Icon(o, "Icon", icon, theme.GetConstant("icon"), s.label.color);
    o.AddComponent<ButtonFace>();
    return o.AddComponent<engine::Button>();
}

engine::Image& UIBuild::Icon(engine::Object& parent, std::string name, std::string_view sprite, float size,
                             engine::Color color) {
    engine::Object& o = Node(parent, std::move(name));
    Element(o).minSize = {size, size};
    engine::Image& image = o.AddComponent<engine::Image>();
    image.sprite = Sprite(sprite);
    image.preserveAspect = true;
    image.raycastTarget = false;
    image.color = color;
    image.SetEnabled(image.sprite.has_value());
    return image;
}

DialogFrame UIBuild::Frame(UIDialog& dialog, std::string title, bool withClose, const UITheme& theme) {
    engine::Object& root = dialog.GetObject();
    engine::Image& backdrop = root.AddComponent<engine::Image>();
    backdrop.color = theme.GetColor("backdrop");
    // As wide as the panel: its texts are measured at the width they are then given, so a
    // wrapped line measured on a wider offer cannot make the panel shorter than its content.
    engine::Object& center = Node(root, "Center");
    engine::RectTransform& area = center.Transform();
    area.Stretch();
    area.anchorMin.x = area.anchorMax.x = 0.5f;
    area.sizeDelta.x = theme.GetConstant("dialog_width");
    center.AddComponent<CenterContainer>();

    DialogFrame frame;
    const float spacing = theme.GetConstant("spacing");
    engine::Object& panel = Panel(center, "Panel", "dialog", theme);
    Element(panel).minSize = {theme.GetConstant("dialog_width"), 0};
    frame.panel = &panel;
    auto& column = Add<VBoxContainer>(panel, "Column");
    column.separation = spacing * 1.5f;

    // The title banner sits inside the panel's top edge, a little in from its sides.
    auto& bannerSpace = Add<MarginContainer>(column.GetObject(), "Top");
    bannerSpace.margins = {-theme.GetConstant("margin") + spacing, spacing, -theme.GetConstant("margin") + spacing, 0};
    engine::Object& header = Panel(bannerSpace.GetObject(), "Header", "header", theme);
    frame.title = &Label(header, "Title", std::move(title), "title", true, theme);

    auto& content = Add<VBoxContainer>(column.GetObject(), "Content");
    content.separation = spacing;
    frame.content = &content.GetObject();

    if (withClose) {
        frame.close = &IconButton(panel, "Close", "icon_close", "icon", theme);
        engine::Object& close = frame.close->GetObject();
        Element(close).ignoreLayout = true;
        engine::RectTransform& t = close.Transform();
        t.anchorMin = t.anchorMax = {1, 1};
        t.sizeDelta = {UITheme::MIN_TOUCH_SIZE, UITheme::MIN_TOUCH_SIZE};
        t.anchoredPosition = {-spacing * 0.5f, -spacing * 0.5f};
    }
    return frame;
}

void UIBuild::SetLanguage(engine::Object& root, std::string_view language) {
    for (engine::Text* text : root.GetComponentsInChildren<engine::Text>(true)) text->language = std::string(language);
}

}  // namespace Velquor
