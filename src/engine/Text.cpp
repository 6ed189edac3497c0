// SPDX-License-Identifier: MIT
#include "engine/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/TreeWalk.h"

namespace engine {
namespace {

// The square root of the absolute determinant turns the area scale into a length scale, so
// rotation and mirroring don't affect it. Axes scaled by 1 and 4 give sqrt(4) = 2 pixels per unit;
// a collapsed axis gives 0, which the callers check before dividing.
float PixelsPerUnit(const Affine& m) {
    return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

// TextAlign lists its values row by row, three to a row, so the remainder is the column and the
// quotient the row: MiddleRight is 5, column 2, row 1. Reordering the enum breaks both functions.
int Column(TextAlign a) {
    return static_cast<int>(a) % 3;
}
int Row(TextAlign a) {
    return static_cast<int>(a) / 3;
}

bool BreaksAfter(char c) {
    return c == '/' || c == '\\' || c == '-' || c == '_' || c == '.';
}

// One word, broken into lines that fit where its parts allow.
std::string BreakWord(const std::string& word, int width, const std::function<int(const std::string&)>& widthOf) {
    if (widthOf(word) <= width) return word;
    std::string out, line;
    std::size_t start = 0;
    while (start < word.size()) {
        std::size_t end = start;
        while (end < word.size() && !BreaksAfter(word[end])) ++end;
        // The separator stays with the part before it, so it ends a line and doesn't start the
        // next.
        if (end < word.size()) ++end;
        const std::string part = word.substr(start, end - start);
        // With "ab/cdef/g" and room for 5 equal characters, "ab/" + "cdef/" is 8 wide and breaks,
        // then "cdef/" + "g" is 6 and breaks again. The empty check keeps an oversized first part
        // from leaving a blank line.
        if (!line.empty() && widthOf(line + part) > width) {
            out += line + "\n";
            line.clear();
        }
        line += part;
        start = end;
    }
    return out + line;
}

}  // namespace

std::string BreakLongWords(const std::string& text, int width, const std::function<int(const std::string&)>& widthOf) {
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
        out += BreakWord(text.substr(start, end - start), width, widthOf);
        if (end == text.size()) break;
        // The separator is copied as it stands, so runs of spaces and existing line breaks
        // survive.
        out += text[end];
        start = end + 1;
    }
    return out;
}

// Keeps one rendering at a time: a call with another key frees the previous texture, so callers
// must not hold the pointer across calls.
const Texture* Text::Rendered(int pixelSize, int wrapWidth) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // The key must hold every input that changes the pixels. Colour is absent because the text is
    // rendered white and tinted in Draw; the alignment's row only moves the quad.
    std::string key = std::to_string(pixelSize) + "|" + std::to_string(wrapWidth) + "|" + (bold ? "b" : "r") +
                      "|" + std::to_string(Column(alignment)) + "|" + language + "|" + text;
    if (key == renderedKey) return rendered.get();
    // Stored before the attempt, so a failure is remembered too: the same key returns nullptr
    // without trying again.
    renderedKey = key;
    rendered.reset();
    TTF_Font* font = GetEngine().GetResources().LoadFont(language, bold, pixelSize);
    if (!font) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (wrap && wrapWidth > 0) {
        static const int ALIGN[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                     TTF_WRAPPED_ALIGN_RIGHT};
        // The alignment is state of the font, not an argument of the render call, so it is set
        // before each wrapped rendering.
        TTF_SetFontWrappedAlign(font, ALIGN[Column(alignment)]);
        const std::string lines = BreakLongWords(text, wrapWidth, [font](const std::string& s) {
            int w = 0, h = 0;
            return TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0 ? w : 0;
        });
        surface = TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), white, static_cast<Uint32>(wrapWidth));
    } else {
        surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    }
    if (surface) rendered = std::make_unique<Texture>(surface);
    return rendered.get();
}

Vec2 Text::PreferredSize() {
    Affine m = Canvas::LocalToScreen(GetObject());
    float ppu = PixelsPerUnit(m);
    if (ppu <= 0 || text.empty()) return {};
    int pixelSize = static_cast<int>(std::lround(fontSize * ppu));
    TTF_Font* font = GetEngine().GetResources().LoadFont(language, bold, pixelSize);
    if (!font) return {};
    int w = 0, h = 0;
    if (text.find('\n') == std::string::npos && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0) {
        // A single line that fits is measured without rendering. At 2 pixels per unit, a text 300
        // pixels wide reports 150 units.
        int wrapWidth = static_cast<int>(GetObject().Transform().Size().x * ppu);
        if (!wrap || w <= wrapWidth) return {w / ppu, h / ppu};
    }
    // Several lines: the wrapped rendering knows their height; they span the rect's width.
    int wrapWidth = wrap ? static_cast<int>(GetObject().Transform().Size().x * ppu) : 0;
    const Texture* t = Rendered(pixelSize, wrapWidth);
    if (!t) return {};
    return {t->Width() / ppu, t->Height() / ppu};
}

void Text::Draw(Renderer& renderer, const detail::WalkState& state) {
    float ppu = PixelsPerUnit(state.toScreen);
    if (ppu <= 0) return;
    int wrapWidth = wrap ? static_cast<int>(state.localRect.w * ppu) : 0;
    const Texture* t = Rendered(static_cast<int>(std::lround(fontSize * ppu)), wrapWidth);
    if (!t) return;
    const Rect& r = state.localRect;
    float w = t->Width() / ppu, h = t->Height() / ppu;
    // The column picks none, half or all of the spare width: a 40-unit text in a 100-unit rect is
    // shifted by 0, 30 or 60. A centred text wider than the rect sticks out equally on both sides.
    float x = r.x + (r.w - w) * 0.5f * static_cast<float>(Column(alignment));
    // Rows run top to bottom; local y grows upwards.
    float y = r.y + r.h - h - (r.h - h) * 0.5f * static_cast<float>(Row(alignment));
    Color c = WithAlpha(color, state.alpha);
    renderer.DrawQuad(state.toScreen, {x, y, w, h}, t,
                      {0, 0, static_cast<float>(t->Width()), static_cast<float>(t->Height())}, c, c);
}

}  // namespace engine
