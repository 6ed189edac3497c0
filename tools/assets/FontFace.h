// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include <map>
#include <optional>
#include <string>

namespace brimlow::bake {

// A font file opened through FreeType for drawing with cairo.
class FontFace {
public:
    static std::optional<FontFace> Open(const std::string& file);
    FontFace(FontFace&&) noexcept;
    FontFace& operator=(FontFace&&) = delete;
    ~FontFace();

    cairo_font_face_t* Face() const { return face; }
    // Whether the font has a glyph for the code point.
    bool HasGlyph(unsigned codepoint) const;

    // Draws one code point with its ink box centred on (cx, cy), scaled so the box's larger
    // side is `size` pixels; fills with the current source.
    void DrawCentred(cairo_t* cr, unsigned codepoint, double cx, double cy, double size) const;

private:
    FontFace(void* ftFace, cairo_font_face_t* face);
    void* ftFace = nullptr;  // FT_Face, owned by `face`
    cairo_font_face_t* face = nullptr;
};

// Reads an icon font's name → code point map from its stylesheet variables
// (lines like `"undo": e166,`); unreadable lines are skipped.
std::map<std::string, unsigned> ReadCodepoints(const std::string& file);

}  // namespace brimlow::bake
