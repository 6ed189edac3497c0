// SPDX-License-Identifier: MIT
#include "sdk/ui/QXWidgets.h"

#include <utility>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace QX::QXWidgets {

// Builds the pieces dialogs are made of: rects placed by anchors, and the components put on them.
// Area stretches with its parent, Box keeps a fixed size around the parent's centre, and Pinned is
// a Box moved to another anchor. Button joins a Fill, a click component and a Label on a child
// Area, which ButtonLabel later finds by name.
engine::Object& Area(engine::Object& parent, std::string name, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                     float margin) {
    engine::Object& object = parent.Scene().CreateObject(std::move(name), &parent);
    auto& t = object.Transform();
    t.SetAnchors(anchorMin, anchorMax);
    // The margin comes off both ends: 8 makes the object 16 narrower and 16 lower than the span
    // between its anchors.
    t.sizeDelta = {-2 * margin, -2 * margin};
    t.anchoredPosition = {0, 0};
    return object;
}

engine::Object& Box(engine::Object& parent, std::string name, engine::Vec2 size, engine::Vec2 centre) {
    engine::Object& object = parent.Scene().CreateObject(std::move(name), &parent);
    auto& t = object.Transform();
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.sizeDelta = size;
    t.anchoredPosition = centre;
    return object;
}

engine::Object& Pinned(engine::Object& parent, std::string name, engine::Vec2 anchor, engine::Vec2 size,
                       engine::Vec2 offset) {
    engine::Object& object = Box(parent, std::move(name), size, offset);
    auto& t = object.Transform();
    t.SetAnchors(anchor, anchor);
    // The pivot follows the anchor, so anchor {1, 1} with no offset puts the object's own corner
    // on the parent's.
    t.pivot = anchor;
    return object;
}

engine::Image& Fill(engine::Object& object, engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    return image;
}

engine::Text& Label(engine::Object& object, std::string text, float size, engine::Color color, bool bold) {
    auto& label = object.AddComponent<engine::Text>(std::move(text));
    label.fontSize = size;
    label.color = color;
    label.bold = bold;
    return label;
}

engine::Button& Button(engine::Object& object, std::string text, engine::Color background,
                       std::function<void()> onClick) {
    Fill(object, background);
    auto& button = object.AddComponent<engine::Button>();
    // An empty onClick adds no listener; the message box adds its own in Set.
    if (onClick) button.AddListener(std::move(onClick));
    // ButtonLabel searches for this name, so the two must change together.
    Label(Area(object, "Label", {0, 0}, {1, 1}, 8), std::move(text), 35, engine::WHITE, true);
    return button;
}

engine::Object& Backdrop(engine::Object& dialog) {
    engine::Object& backdrop = Area(dialog, "Backdrop", {0, 0}, {1, 1});
    Fill(backdrop, DIM);
    return backdrop;
}

engine::Text* ButtonLabel(engine::Object& button) {
    engine::Object* label = button.Find("Label");
    return label ? label->GetComponent<engine::Text>() : nullptr;
}

}  // namespace QX::QXWidgets
