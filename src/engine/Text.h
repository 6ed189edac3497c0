// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Graphic.h"
#include "engine/Texture.h"

namespace engine {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A line or paragraph of text placed in its object's rect. Rendered at the screen's pixel size,
// so it stays sharp at any canvas scale. Not a raycast target unless asked.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 28;  // canvas units
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
    // Picks the face: "ja", "ko", "zh-Hans", "zh-Hant" use the CJK fonts.
    std::string language;
    // Breaks lines at the rect's width.
    bool wrap = true;

    Text() { raycastTarget = false; }
    explicit Text(std::string value) : text(std::move(value)) { raycastTarget = false; }

    // Size of the rendered text in canvas units at the current scale (0, 0 without a font).
    Vec2 PreferredSize();

    void Draw(Renderer& renderer, const detail::WalkState& state) override;

private:
    const Texture* Rendered(int pixelSize, int wrapWidth);

    std::unique_ptr<Texture> rendered;
    std::string renderedKey;
};

// `text` with a line break put into each word wider than `width` (by `widthOf`), after the last
// '/', '\\', '-', '_' or '.' that lets its line fit: a long path or address breaks between its
// parts rather than inside one. A part wider than `width` on its own is left for the wrapping to
// cut. Words are runs without spaces or line breaks.
std::string BreakLongWords(const std::string& text, int width, const std::function<int(const std::string&)>& widthOf);

}  // namespace engine
