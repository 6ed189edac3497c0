// SPDX-License-Identifier: MIT
// The demonstration asset server's pictures: an icon and two portrait pictures per app.
//   helpers   colours, centred text
//   icon      a rounded tile with the app's glyph
//   picture   the app's colours, a pattern of its kind, its icon, title, tagline and a button
#include "PromoArt.h"

#include <cmath>
#include <iostream>
#include <map>
#include <optional>

#include "FontFace.h"
#include "Surface.h"

namespace brimlow::bake {

namespace {

// Paints an icon and two portrait pictures for each entry of PromoApps and writes them as PNG
// files below the output directory. BakePromoArt opens both fonts first, then checks an app's
// glyph before drawing for it, and stops at the first failure, leaving files already written in
// place. DrawIcon serves both the separate icon and the large tile inside Picture, which paints
// from back to front. The cairo source colour is shared state: the text and glyph helpers paint
// with whatever was set last.
constexpr int ICON_SIZE = 192;
constexpr int PIC_WIDTH = 720;
constexpr int PIC_HEIGHT = 1280;

// ---- helpers ----

void Source(cairo_t* cr, unsigned rgb, double alpha = 1) {
    // Colours are packed as 0xRRGGBB: 0xF08A24 has red 240, passed to cairo as about 0.94.
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          alpha);
}

// The caller owns the returned pattern and must destroy it. That can happen right after use, as
// cairo_set_source takes its own reference. The ramp is fixed to y0 and y1, not to the shape
// filled, so pass the shape's own top and bottom.
cairo_pattern_t* Vertical(double y0, double y1, unsigned top, unsigned bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    const auto stop = [p](double at, unsigned rgb) {
        cairo_pattern_add_color_stop_rgb(p, at, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                                         (rgb & 0xFF) / 255.0);
    };
    stop(0, top);
    stop(1, bottom);
    return p;
}

// Text centred on (cx, baseline y) at `size` pixels, shrunk to fit `maxWidth`.
void CentredText(cairo_t* cr, const FontFace& font, const std::string& text, double cx, double y, double size,
                 double maxWidth) {
    cairo_save(cr);
    cairo_set_font_face(cr, font.Face());
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    if (ext.x_advance > maxWidth) {
        // Text 800 wide at size 84 with 640 allowed is set at 67.2.
        cairo_set_font_size(cr, size * maxWidth / ext.x_advance);
        // Measured again because the centring below needs the advance at the new size.
        cairo_text_extents(cr, text.c_str(), &ext);
    }
    cairo_move_to(cr, cx - ext.x_advance / 2, y);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

// ---- icon ----

void DrawIcon(cairo_t* cr, const PromoApp& app, const FontFace& icons, unsigned codepoint, double x, double y,
              double size) {
    cairo_pattern_t* fill = Vertical(y, y + size, app.top, app.bottom);
    RoundedRect(cr, x, y, size, size, size * 0.22);
    cairo_set_source(cr, fill);
    // The path is kept so that the border follows the same outline.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    Source(cr, 0xFFFFFF, 0.35);
    cairo_set_line_width(cr, size * 0.02);
    cairo_stroke(cr);
    Source(cr, 0xFFFFFF);
    // White is still the current source here, and DrawCentred fills with it.
    icons.DrawCentred(cr, codepoint, x + size / 2, y + size / 2, size * 0.56);
}

// ---- picture ----

// A loose field of the app's kind of piece: rounded tiles, drifting in rows.
void Pattern(cairo_t* cr, const PromoApp& app, int variant) {
    // The first picture has larger tiles, 100 pixels with gaps of 20; the second has 76 pixel
    // tiles with the same gaps.
    const double step = variant == 1 ? 120 : 96;
    for (int row = 0; row * step < PIC_HEIGHT + step; ++row) {
        // Odd rows are shifted right by half a step, so columns start at -1 to fill the gap at the
        // left edge. The extra step in both limits covers the right and bottom edges.
        for (int col = -1; col * step < PIC_WIDTH + step; ++col) {
            const double x = col * step + (row % 2) * step / 2 + (variant == 2 ? 30 : 0);
            const double y = row * step;
            // Varies between 0 and 1, giving the tiles an opacity of 0.06 to 0.16. It depends on
            // position and variant alone, so repeated bakes match.
            const double wobble = std::sin(row * 1.7 + col * 0.9 + variant) * 0.5 + 0.5;
            RoundedRect(cr, x + 10, y + 10, step - 20, step - 20, 18);
            Source(cr, app.accent, 0.06 + 0.1 * wobble);
            cairo_fill(cr);
        }
    }
}

SurfacePtr Picture(const PromoApp& app, int variant, const FontFace& icons, unsigned codepoint,
                   const FontFace& label) {
    SurfacePtr s = NewSurface(PIC_WIDTH, PIC_HEIGHT);
    ContextPtr c = NewContext(s.get());
    cairo_t* cr = c.get();
    // The second picture turns the gradient upside down, while its icon tile keeps the app's own
    // order and so stands out from the ground.
    cairo_pattern_t* sky = variant == 1 ? Vertical(0, PIC_HEIGHT, app.top, app.bottom)
                                        : Vertical(0, PIC_HEIGHT, app.bottom, app.top);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    Pattern(cr, app, variant);

    const double iconSize = 300;
    const double iconY = variant == 1 ? 250 : 330;
    // The shadow goes down before the icon, 8 to the right and 14 below, so that just its lower
    // right rim shows.
    Source(cr, 0x000000, 0.25);
    RoundedRect(cr, (PIC_WIDTH - iconSize) / 2 + 8, iconY + 14, iconSize, iconSize, iconSize * 0.22);
    cairo_fill(cr);
    DrawIcon(cr, app, icons, codepoint, (PIC_WIDTH - iconSize) / 2, iconY, iconSize);

    Source(cr, 0xFFFFFF);
    // Text follows the icon: in the first picture the title's baseline is at 250 + 300 + 140 = 690
    // and the tagline's at 760, in the second at 770 and 840. Both stay above the button, which
    // starts at 1030.
    CentredText(cr, label, app.title, PIC_WIDTH / 2.0, iconY + iconSize + 140, 84, PIC_WIDTH - 80);
    Source(cr, 0xFFFFFF, 0.85);
    CentredText(cr, label, app.tagline, PIC_WIDTH / 2.0, iconY + iconSize + 210, 38, PIC_WIDTH - 100);

    const double buttonW = 380, buttonH = 110, buttonY = PIC_HEIGHT - 250;
    // A radius of half the height makes the ends of the button full half circles.
    RoundedRect(cr, (PIC_WIDTH - buttonW) / 2, buttonY, buttonW, buttonH, buttonH / 2);
    Source(cr, 0xFFFFFF);
    cairo_fill(cr);
    Source(cr, app.bottom);
    // CentredText takes a baseline, not a middle, so the text is set 18 below the button's centre
    // line.
    CentredText(cr, label, "Play free", PIC_WIDTH / 2.0, buttonY + buttonH / 2 + 18, 50, buttonW - 60);
    c.reset();
    return s;
}

}  // namespace

const std::vector<PromoApp>& PromoApps() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<PromoApp> apps = {
        {"lantern", "Lantern Tiles", "Match the glowing tiles", "grid_view", 0xF08A24, 0xB2371B, 0xFFE2A8},
        {"harbor", "Harbor Words", "Sail through a sea of words", "sailing", 0x2BA7C9, 0x1D4E89, 0xCFF3FF},
        {"pebble", "Pebble Sudoku", "Calm numbers, one pebble at a time", "grid_on", 0x6CBF6A, 0x2F6B3A,
         0xE4F7D2},
    };
    return apps;
}

bool BakePromoArt(const std::string& iconFont, const std::string& iconCodepoints,
                  const std::string& labelFont, const std::string& outDir) {
    std::optional<FontFace> icons = FontFace::Open(iconFont);
    std::optional<FontFace> label = FontFace::Open(labelFont);
    const std::map<std::string, unsigned> codepoints = ReadCodepoints(iconCodepoints);
    // Checked after both fonts were tried, so one run reports both if neither opens.
    if (!icons || !label) return false;
    const std::string base = outDir + "/PromoServer/remote_config/";
    for (const PromoApp& app : PromoApps()) {
        const auto it = codepoints.find(app.glyph);
        // The name must be in the stylesheet and its code point in the font. DrawCentred does not
        // check, and would draw the font's missing-glyph shape instead.
        if (it == codepoints.end() || !icons->HasGlyph(it->second)) {
            std::cerr << "asset_baker: the icon font has no glyph " << app.glyph << "\n";
            return false;
        }
        SurfacePtr icon = NewSurface(ICON_SIZE, ICON_SIZE);
        ContextPtr cr = NewContext(icon.get());
        // The margin of 4 leaves a tile of 184. Its border is 3.68 wide and reaches 1.84 past the
        // tile, so it is not cut off at the picture's edge.
        DrawIcon(cr.get(), app, *icons, it->second, 4, 4, ICON_SIZE - 8);
        cr.reset();
        if (!WritePng(icon.get(), base + "icon/" + app.file + "_icon.png")) return false;
        for (int variant = 1; variant <= 2; ++variant) {
            SurfacePtr picture = Picture(app, variant, *icons, it->second, *label);
            if (!WritePng(picture.get(), base + "pic/" + app.file + "_" + std::to_string(variant) + ".png"))
                return false;
        }
    }
    return true;
}

}  // namespace brimlow::bake
