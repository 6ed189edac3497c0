// SPDX-License-Identifier: MIT
#pragma once

// The few pieces the SDK's dialogs are built from, on the engine's widgets alone, for the
// portrait 720 x 1280 canvas: areas anchored in their parent, labels, flat buttons, panels
// and a dimming backdrop, in one small palette.

#include <functional>
#include <string>

#include "engine/Math.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace QX::QXWidgets {

inline constexpr engine::Color PANEL{250, 250, 252, 255};
inline constexpr engine::Color INK{40, 44, 52, 255};
inline constexpr engine::Color MUTED{110, 116, 128, 255};
inline constexpr engine::Color ACCENT{0x51, 0xC5, 0xC1, 255};
inline constexpr engine::Color GREY{0xA9, 0xA9, 0xA9, 255};
inline constexpr engine::Color DIM{0, 0, 0, 170};
inline constexpr engine::Vec2 BUTTON_SIZE{220, 88};

// A child spanning the anchors' rect of its parent, inset by `margin` on every side.
engine::Object& Area(engine::Object& parent, std::string name, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                     float margin = 0);
// A child of a fixed size centred on (x, y) from its parent's centre.
engine::Object& Box(engine::Object& parent, std::string name, engine::Vec2 size,
                    engine::Vec2 centre = {0, 0});

// A child of a fixed size pinned by its own corner or edge `anchor` (0..1 each way) to the same
// point of its parent, moved by `offset`: {1, 1} puts its top-right corner at the parent's.
engine::Object& Pinned(engine::Object& parent, std::string name, engine::Vec2 anchor, engine::Vec2 size,
                       engine::Vec2 offset);

engine::Image& Fill(engine::Object& object, engine::Color color);
engine::Text& Label(engine::Object& object, std::string text, float size, engine::Color color,
                    bool bold = false);
// A flat button with its label in the child "Label".
engine::Button& Button(engine::Object& object, std::string text, engine::Color background,
                       std::function<void()> onClick = {});
// The full-cover dimmed layer that keeps the pointer from what lies below.
engine::Object& Backdrop(engine::Object& dialog);
// The label of a button made by Button.
engine::Text* ButtonLabel(engine::Object& button);

}  // namespace QX::QXWidgets
