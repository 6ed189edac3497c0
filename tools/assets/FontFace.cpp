// SPDX-License-Identifier: MIT
#include "FontFace.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <iostream>
#include <regex>
#include <utility>

namespace brimlow::bake {

namespace {

// One FreeType library for the whole run: cairo may release a face from its caches at any
// later time, and the library must outlive every face.
FT_Library Library() {
    // The initialiser runs once, even with several threads calling. A failed start is remembered
    // as null, so later calls to Open fail as well.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return library;
}

// cairo identifies user data by the key's address, not its content, so the key must stay in one
// place for the whole run.
const cairo_user_data_key_t FT_FACE_KEY{};

}  // namespace

std::optional<FontFace> FontFace::Open(const std::string& file) {
    FT_Library library = Library();
    FT_Face ft = nullptr;
    if (library == nullptr || FT_New_Face(library, file.c_str(), 0, &ft) != 0) {
        std::cerr << "asset_baker: cannot open font " << file << "\n";
        return std::nullopt;
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    // cairo frees the FreeType face when it lets go of its own.
    cairo_font_face_set_user_data(face, &FT_FACE_KEY, ft,
                                  [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
    return FontFace(ft, face);
}

FontFace::FontFace(void* f, cairo_font_face_t* c) : ftFace(f), face(c) {}
// The source is left with null pointers, so its destructor releases nothing.
FontFace::FontFace(FontFace&& o) noexcept
    : ftFace(std::exchange(o.ftFace, nullptr)), face(std::exchange(o.face, nullptr)) {}

FontFace::~FontFace() {
    if (face) cairo_font_face_destroy(face);
}

bool FontFace::HasGlyph(unsigned codepoint) const {
    // FreeType returns index 0 for a code point the font does not map.
    return FT_Get_Char_Index(static_cast<FT_Face>(ftFace), codepoint) != 0;
}

void FontFace::DrawCentred(cairo_t* cr, unsigned codepoint, double cx, double cy, double size) const {
    cairo_save(cr);
    cairo_set_font_face(cr, face);
    // The glyph is measured at a fixed size and then scaled: an ink box 80 by 50 drawn at size 40
    // gets factor 0.5.
    cairo_set_font_size(cr, 100.0);
    cairo_glyph_t glyph{FT_Get_Char_Index(static_cast<FT_Face>(ftFace), codepoint), 0, 0};
    cairo_text_extents_t ext;
    cairo_glyph_extents(cr, &glyph, 1, &ext);
    // A blank glyph has an empty ink box; factor 1 avoids dividing by zero.
    double k = ext.width > 0 && ext.height > 0 ? size / std::max(ext.width, ext.height) : 1.0;
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    // Applied to the glyph first: the middle of its ink moves to the origin, so the scaling above
    // leaves it centred.
    cairo_translate(cr, -(ext.x_bearing + ext.width / 2), -(ext.y_bearing + ext.height / 2));
    cairo_show_glyphs(cr, &glyph, 1);
    cairo_restore(cr);
}

std::map<std::string, unsigned> ReadCodepoints(const std::string& file) {
    std::map<std::string, unsigned> map;
    std::ifstream in(file);
    if (!in) {
        std::cerr << "asset_baker: cannot read " << file << "\n";
        // An unreadable file gives an empty map, so callers notice it when a lookup fails.
        return map;
    }
    static const std::regex LINE(R"re(^\s*"([a-z0-9_]+)"\s*:\s*([0-9a-fA-F]{4,6})\s*,?\s*$)re");
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        // The pattern admits four to six hex digits, so stoul can neither reject nor overflow
        // them. A repeated name takes its last value.
        if (std::regex_match(line, m, LINE)) map[m[1]] = static_cast<unsigned>(std::stoul(m[2], nullptr, 16));
    }
    return map;
}

}  // namespace brimlow::bake
