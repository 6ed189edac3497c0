// SPDX-License-Identifier: MIT
// The table pieces atlas.
//   piles      empty tableau, foundation and stock outlines
//   effects    card shadow, highlight and hint frames
//   rewards    star, crown, coin, magic wand
//   buttons    round and wide button grounds, and the white rounded shape that UI panels and
//              buttons stretch by its nine slices and tint
//   icons      glyphs of the icon font
#include "TablePieces.h"

#include <cmath>
#include <iostream>
#include <vector>

#include "Atlas.h"
#include "CardDeck.h"
#include "FontFace.h"

namespace brimlow::bake {

namespace {

// Draws the table's small pictures with cairo and gathers them by name in one atlas, which is
// written at the end. Each drawing function returns a new surface that it hands over to the
// caller, and small helpers add gold fills, edges, star outlines and sparkles to a context they
// are given. Most shapes follow one pattern: build a path, fill it while keeping the path, then
// stroke it, which clears it for the next shape. The icons come from font glyphs instead, and a
// missing one makes the whole bake fail.
constexpr int ICON = 96;
constexpr int FRAME_MARGIN = 8;    // highlight and hint frames stand this far outside the card
constexpr int SHADOW_MARGIN = 16;  // room for the shadow's blur

// Sets the source only; the caller fills. The gradient runs from pale at y0 to dark at y1, in the
// coordinates in force at the call, so y0 and y1 should match the top and bottom of the shape.
void Gold(cairo_t* cr, double y0, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 1.0, 0.93, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 1.0, 0.78, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.9, 0.55, 0.08);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so it can be released here.
    cairo_pattern_destroy(p);
}

// Strokes the current path and clears it, so callers fill with cairo_fill_preserve first. The line
// width and round joins stay set on the context afterwards.
void GoldEdge(cairo_t* cr, double width) {
    cairo_set_source_rgb(cr, 0.62, 0.36, 0.04);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// ---- piles ----

SurfacePtr PileBase() {
    SurfacePtr s = NewSurface(CARD_WIDTH, CARD_HEIGHT);
    ContextPtr cr = NewContext(s.get());
    CardShape(cr.get(), 2.0);
    // Translucent black under a translucent white rim lets whatever lies behind show through.
    cairo_set_source_rgba(cr.get(), 0, 0, 0, 0.16);
    cairo_fill_preserve(cr.get());
    cairo_set_source_rgba(cr.get(), 1, 1, 1, 0.42);
    cairo_set_line_width(cr.get(), 3.0);
    cairo_stroke(cr.get());
    return s;
}

SurfacePtr PileFoundation(const FontFace& label) {
    SurfacePtr s = PileBase();
    // A second context on the finished base starts with cairo's default settings and paints over
    // it.
    ContextPtr cr = NewContext(s.get());
    // At 20 percent white the letter stays fainter than the outline.
    cairo_set_source_rgba(cr.get(), 1, 1, 1, 0.2);
    label.DrawCentred(cr.get(), 'A', CARD_WIDTH / 2.0, CARD_HEIGHT / 2.0, 104);
    return s;
}

SurfacePtr PileStock() {
    SurfacePtr s = PileBase();
    ContextPtr cr = NewContext(s.get());
    const double cx = CARD_WIDTH / 2.0, cy = CARD_HEIGHT / 2.0, r = 44;
    // Starts at -63 degrees and sweeps 288, ending at 225 degrees, the upper left, with a gap of
    // 72 degrees. Angles grow clockwise here because y points down.
    const double start = -M_PI * 0.35, end = start + M_PI * 1.6;
    cairo_set_source_rgba(cr.get(), 1, 1, 1, 0.5);
    cairo_set_line_width(cr.get(), 11);
    cairo_set_line_cap(cr.get(), CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr.get(), cx, cy, r, start, end);
    cairo_stroke(cr.get());
    // Arrow head at the end of the arc, pointing along it.
    double ex = cx + r * std::cos(end), ey = cy + r * std::sin(end);
    double tx = -std::sin(end), ty = std::cos(end);  // tangent (clockwise in screen space)
    // The outward direction at the arc's end, at right angles to the tangent, used to give the
    // arrow head its width.
    double nx = std::cos(end), ny = std::sin(end);
    // The tip lies 22 pixels ahead of the arc's end and the 40-pixel base 4 behind it, so the head
    // covers the line's rounded cap.
    cairo_move_to(cr.get(), ex + tx * 22, ey + ty * 22);
    cairo_line_to(cr.get(), ex + nx * 20 - tx * 4, ey + ny * 20 - ty * 4);
    cairo_line_to(cr.get(), ex - nx * 20 - tx * 4, ey - ny * 20 - ty * 4);
    cairo_close_path(cr.get());
    cairo_fill(cr.get());
    return s;
}

// ---- effects ----

SurfacePtr CardShadow() {
    // The picture is larger than the card by the margin on each side, so whoever places it must
    // offset it by the same amount.
    SurfacePtr s = NewSurface(CARD_WIDTH + 2 * SHADOW_MARGIN, CARD_HEIGHT + 2 * SHADOW_MARGIN);
    ContextPtr cr = NewContext(s.get());
    // The extra 3 pixels push the shadow slightly below the card.
    cairo_translate(cr.get(), SHADOW_MARGIN, SHADOW_MARGIN + 3);
    CardShape(cr.get());
    cairo_set_source_rgba(cr.get(), 0, 0, 0, 0.5);
    cairo_fill(cr.get());
    // Drawing is finished, so the context is released before Blur edits the pixels directly.
    cr.reset();
    Blur(s.get(), 12);
    return s;
}

SurfacePtr GlowFrame(double r, double g, double b) {
    const int w = CARD_WIDTH + 2 * FRAME_MARGIN, h = CARD_HEIGHT + 2 * FRAME_MARGIN;
    // The line runs 1 pixel outside the card's edge. Stroking clears the path, so each call builds
    // it again for its own width.
    auto outline = [&](cairo_t* cr, double width) {
        RoundedRect(cr, FRAME_MARGIN - 1.0, FRAME_MARGIN - 1.0, CARD_WIDTH + 2.0, CARD_HEIGHT + 2.0,
                    CARD_CORNER + 1);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    };
    SurfacePtr s = NewSurface(w, h);
    {
        ContextPtr cr = NewContext(s.get());
        cairo_set_source_rgba(cr.get(), r, g, b, 0.9);
        // A width of 9 reaches 4.5 pixels to either side, which leaves 2.5 pixels to the picture's
        // edge for the blur to spread into.
        outline(cr.get(), 9);
    }
    // Only the wide glow is blurred; the lines drawn after this stay sharp.
    Blur(s.get(), 6);
    ContextPtr cr = NewContext(s.get());
    cairo_set_source_rgba(cr.get(), r, g, b, 1.0);
    // The solid colour goes down first, and the thinner white line then brightens its middle.
    outline(cr.get(), 4.5);
    cairo_set_source_rgba(cr.get(), 1, 1, 1, 0.6);
    outline(cr.get(), 1.5);
    return s;
}

// ---- rewards ----

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    // Ten points, 36 degrees apart, alternate between the outer and inner radius. The first is at
    // -90 degrees, straight up. The path is left for the caller to paint.
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5;
        double rad = i % 2 ? inner : outer;
        double x = cx + rad * std::cos(a), y = cy + rad * std::sin(a);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

SurfacePtr Star() {
    SurfacePtr s = NewSurface(ICON, ICON);
    ContextPtr cr = NewContext(s.get());
    // The centre is 3 pixels below the middle because a star reaches less far down than up: its
    // tip is at y = 7 and its feet at about 86.6, which leaves similar margins.
    StarPath(cr.get(), 48, 51, 44, 19);
    Gold(cr.get(), 8, 92);
    cairo_fill_preserve(cr.get());
    GoldEdge(cr.get(), 3.5);
    // A soft shine on the upper arms.
    StarPath(cr.get(), 48, 49, 30, 12);
    cairo_set_source_rgba(cr.get(), 1, 1, 0.9, 0.35);
    cairo_fill(cr.get());
    return s;
}

SurfacePtr Crown() {
    SurfacePtr s = NewSurface(ICON, ICON);
    ContextPtr cr = NewContext(s.get());
    cairo_t* c = cr.get();
    // The pieces are painted from back to front: the points, the band over their lower edge, the
    // balls on the tips, then the gems.
    cairo_move_to(c, 12, 72);
    cairo_line_to(c, 8, 30);
    cairo_line_to(c, 30, 50);
    cairo_line_to(c, 48, 20);
    cairo_line_to(c, 66, 50);
    cairo_line_to(c, 88, 30);
    cairo_line_to(c, 84, 72);
    cairo_close_path(c);
    Gold(c, 18, 74);
    cairo_fill_preserve(c);
    GoldEdge(c, 3.5);
    RoundedRect(c, 12, 72, 72, 12, 3);
    Gold(c, 70, 86);
    cairo_fill_preserve(c);
    GoldEdge(c, 3.0);
    const double balls[3][2] = {{8, 28}, {48, 17}, {88, 28}};
    for (const auto& b : balls) {
        cairo_arc(c, b[0], b[1], 6, 0, 2 * M_PI);
        // The gradient is set anew for each ball, so each one gets the full range of light to dark
        // instead of a slice of the crown's.
        Gold(c, b[1] - 6, b[1] + 6);
        cairo_fill_preserve(c);
        GoldEdge(c, 2.5);
    }
    // Each row holds x, y, red and green.
    const double gems[3][4] = {{30, 62, 0.85, 0.15}, {48, 58, 0.15, 0.45}, {66, 62, 0.85, 0.15}};
    for (const auto& g : gems) {
        cairo_arc(c, g[0], g[1], 5.5, 0, 2 * M_PI);
        // Blue is derived from red: a gem with red 0.85 gets 0.2 and looks red, while the middle
        // one with 0.15 gets 0.9 and looks blue.
        cairo_set_source_rgb(c, g[2], g[3], g[2] > 0.5 ? 0.2 : 0.9);
        cairo_fill(c);
    }
    return s;
}

SurfacePtr Coin() {
    SurfacePtr s = NewSurface(ICON, ICON);
    ContextPtr cr = NewContext(s.get());
    cairo_t* c = cr.get();
    cairo_arc(c, 48, 48, 43, 0, 2 * M_PI);
    Gold(c, 5, 91);
    cairo_fill_preserve(c);
    GoldEdge(c, 3.5);
    cairo_arc(c, 48, 48, 33, 0, 2 * M_PI);
    // The same brown as GoldEdge, but half transparent, so the inner ring looks lighter than the
    // rim.
    cairo_set_source_rgba(c, 0.62, 0.36, 0.04, 0.55);
    cairo_set_line_width(c, 2.5);
    cairo_stroke(c);
    // Set 2 pixels low for the same reason as the star icon.
    StarPath(c, 48, 50, 22, 9.5);
    Gold(c, 72, 26);  // reversed: the emboss catches light from below
    cairo_fill_preserve(c);
    GoldEdge(c, 2.0);
    return s;
}

// A red box with a gold ribbon and bow: the reward and the free gift.
SurfacePtr Gift() {
    SurfacePtr s = NewSurface(ICON, ICON);
    ContextPtr cr = NewContext(s.get());
    cairo_t* c = cr.get();
    // Works like Gold: it sets the source for a shape between y0 and y1 and leaves the filling to
    // the caller.
    auto red = [c](double y0, double y1) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.93, 0.33, 0.3);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.72, 0.14, 0.16);
        cairo_set_source(c, p);
        cairo_pattern_destroy(p);
    };
    // Like GoldEdge, this uses up the path, so the fill before it must preserve it.
    auto edge = [c] {
        cairo_set_source_rgb(c, 0.45, 0.07, 0.09);
        cairo_set_line_width(c, 3);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(c);
    };
    // The bow's two loops behind the lid.
    for (int side : {-1, 1}) {
        cairo_save(c);
        cairo_translate(c, 48 + side * 13, 24);
        cairo_scale(c, 1.35, 0.8);
        cairo_arc(c, 0, 0, 11, 0, 2 * M_PI);
        // Restoring before the paint calls keeps the ellipse in the path but drops the scaling, so
        // the outline is evenly thick and Gold's y values are in icon pixels.
        cairo_restore(c);
        Gold(c, 12, 34);
        cairo_fill_preserve(c);
        GoldEdge(c, 2.5);
    }
    // The box starts at y = 44 and the lid, drawn later, reaches down to 47, so the lid hides the
    // box's upper edge.
    RoundedRect(c, 16, 44, 64, 44, 5);
    red(44, 88);
    cairo_fill_preserve(c);
    edge();
    RoundedRect(c, 10, 31, 76, 16, 5);
    red(31, 47);
    cairo_fill_preserve(c);
    edge();
    // The ribbon down the middle of the lid and the box.
    cairo_rectangle(c, 41, 31, 14, 57);
    Gold(c, 31, 88);
    cairo_fill_preserve(c);
    GoldEdge(c, 2.0);
    // The knot comes last, covering the ribbon's top and the place where the loops meet.
    cairo_arc(c, 48, 29, 6, 0, 2 * M_PI);
    Gold(c, 23, 35);
    cairo_fill_preserve(c);
    GoldEdge(c, 2.5);
    return s;
}

// Each side is a curve whose two control points coincide close to the centre, which pulls it
// inward and leaves four thin points at distance r. It fills with the colour already set and
// clears the path.
void Sparkle(cairo_t* c, double x, double y, double r) {
    cairo_move_to(c, x, y - r);
    cairo_curve_to(c, x + r * 0.15, y - r * 0.15, x + r * 0.15, y - r * 0.15, x + r, y);
    cairo_curve_to(c, x + r * 0.15, y + r * 0.15, x + r * 0.15, y + r * 0.15, x, y + r);
    cairo_curve_to(c, x - r * 0.15, y + r * 0.15, x - r * 0.15, y + r * 0.15, x - r, y);
    cairo_curve_to(c, x - r * 0.15, y - r * 0.15, x - r * 0.15, y - r * 0.15, x, y - r);
    cairo_close_path(c);
    cairo_fill(c);
}

SurfacePtr MagicWand() {
    SurfacePtr s = NewSurface(ICON, ICON);
    ContextPtr cr = NewContext(s.get());
    cairo_t* c = cr.get();
    cairo_save(c);
    // Moves the origin onto the rod and turns it by 45 degrees, so that x runs up to the right
    // along the wand.
    cairo_translate(c, 40, 56);
    cairo_rotate(c, -M_PI / 4);
    // The rod runs from -40 to 30 along that axis, which puts its far end at about (61, 35) in the
    // icon, just below the large sparkle.
    RoundedRect(c, -40, -5.5, 70, 11, 4);
    cairo_set_source_rgb(c, 0.13, 0.12, 0.18);
    cairo_fill_preserve(c);
    cairo_set_source_rgba(c, 1, 1, 1, 0.85);
    cairo_set_line_width(c, 2);
    cairo_stroke(c);
    // The pale tip covers the last 18 pixels of the rod and is painted over its outline.
    RoundedRect(c, 12, -5.5, 18, 11, 3);
    cairo_set_source_rgb(c, 0.97, 0.97, 1.0);
    cairo_fill(c);
    // The sparkles below are placed in plain icon coordinates, so the turn must be undone first.
    cairo_restore(c);
    cairo_set_source_rgb(c, 1.0, 0.86, 0.3);
    Sparkle(c, 70, 24, 17);
    // Filling does not change the source, so this colour serves all three small sparkles.
    cairo_set_source_rgba(c, 1.0, 0.95, 0.7, 0.95);
    Sparkle(c, 86, 48, 7);
    Sparkle(c, 48, 10, 6);
    Sparkle(c, 88, 10, 4.5);
    return s;
}

// ---- buttons ----

SurfacePtr ButtonRound() {
    constexpr int SIZE = 128;
    SurfacePtr s = NewSurface(SIZE, SIZE);
    ContextPtr cr = NewContext(s.get());
    cairo_t* c = cr.get();
    // The radius of 61 leaves room for the rim: its 3-pixel line reaches 62.5, still inside the
    // half width of 64.
    cairo_arc(c, SIZE / 2.0, SIZE / 2.0, SIZE / 2.0 - 3, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, SIZE);
    // Both stops are partly transparent, so the button darkens what is behind it instead of hiding
    // it.
    cairo_pattern_add_color_stop_rgba(p, 0, 0.2, 0.2, 0.22, 0.42);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.5);
    cairo_set_source(c, p);
    cairo_pattern_destroy(p);
    cairo_fill_preserve(c);
    cairo_set_source_rgba(c, 1, 1, 1, 0.35);
    cairo_set_line_width(c, 3);
    cairo_stroke(c);
    return s;
}

SurfacePtr ButtonWide() {
    // The lip spans y = 10 to 108 and the face 4 to 100, so 8 pixels of the lip show below. Radii
    // of half the height make the ends round.
    constexpr int W = 320, H = 112;
    SurfacePtr s = NewSurface(W, H);
    ContextPtr cr = NewContext(s.get());
    cairo_t* c = cr.get();
    // A raised pill: darker lip below, green face, light band on top.
    RoundedRect(c, 4, 10, W - 8, H - 14, (H - 14) / 2.0);
    cairo_set_source_rgb(c, 0.12, 0.45, 0.18);
    cairo_fill(c);
    RoundedRect(c, 4, 4, W - 8, H - 16, (H - 16) / 2.0);
    // The gradient ends at H - 12 = 100, the bottom of the face.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 4, 0, H - 12);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.85, 0.42);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.2, 0.62, 0.25);
    cairo_set_source(c, p);
    cairo_pattern_destroy(p);
    cairo_fill(c);
    // The band is 26 high with a radius of 13, so it is a smaller pill inside the face.
    RoundedRect(c, 22, 10, W - 44, 26, 13);
    cairo_set_source_rgba(c, 1, 1, 1, 0.22);
    cairo_fill(c);
    return s;
}

// White, for tinting: corners of 48 pixels around a flat middle that stretches.
SurfacePtr UiRound() {
    // Two corners of 48 leave 32 pixels of flat middle in each direction. Whatever slices this
    // picture must keep its borders at 48 or more, or the curves would stretch.
    constexpr int SIZE = 128, RADIUS = 48;
    SurfacePtr s = NewSurface(SIZE, SIZE);
    ContextPtr cr = NewContext(s.get());
    // There is no margin: the straight sides lie on the picture's edge.
    RoundedRect(cr.get(), 0, 0, SIZE, SIZE, RADIUS);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_fill(cr.get());
    return s;
}

// ---- icons ----

struct IconRecipe {
    // The name the icon gets in the atlas, also used in the error message.
    const char* sprite;
    std::vector<const char*> glyphs;  // first one the font has wins
};

// The order inside each glyph list is a preference: "icon_new" takes "style" and falls back to
// "add" only if the first cannot be used. A glyph may serve several icons, as "pan_tool" does for
// the hand and the touch icon.
const std::vector<IconRecipe>& Icons() {
    static const std::vector<IconRecipe> icons = {
        {"icon_undo", {"undo"}},
        {"icon_hint", {"lightbulb", "lightbulb_outline"}},
        {"icon_new", {"style", "add"}},
        {"icon_menu", {"menu"}},
        {"icon_theme", {"palette"}},
        {"icon_daily", {"calendar_today", "event", "today"}},
        {"icon_settings", {"settings"}},
        {"icon_stats", {"leaderboard", "bar_chart", "insert_chart"}},
        {"icon_magic", {"auto_fix_high", "auto_fix_normal", "flare"}},
        {"icon_close", {"close"}},
        {"icon_play", {"play_arrow"}},
        {"icon_replay", {"replay"}},
        {"icon_trophy", {"emoji_events", "star"}},
        {"icon_sound", {"volume_up"}},
        {"icon_language", {"language"}},
        {"icon_help", {"help_outline", "help"}},
        {"icon_hand", {"back_hand", "pan_tool"}},
        {"icon_arrow", {"expand_more", "keyboard_arrow_down"}},
        {"icon_auto", {"done_all", "fast_forward"}},
        {"icon_reset", {"restart_alt", "refresh"}},
        {"icon_chevron", {"chevron_right", "navigate_next"}},
        // The result screen, the reward dialogs and the prompts.
        {"icon_chevron_left", {"chevron_left", "navigate_before"}},
        {"icon_video", {"smart_display", "ondemand_video", "play_circle_filled"}},
        {"icon_gift", {"card_giftcard", "redeem"}},
        {"icon_star_outline", {"star_border", "star_outline"}},
        {"icon_touch", {"touch_app", "pan_tool"}},
        {"icon_check", {"check", "done"}},
        {"icon_medal", {"military_tech", "workspace_premium", "emoji_events"}},
        {"icon_developer", {"bug_report", "build"}},
        {"icon_lock", {"lock", "lock_outline"}},
        // The options' progress file and the guide's keys.
        {"icon_export", {"file_upload", "upload"}},
        {"icon_import", {"file_download", "download"}},
        {"icon_arrow_up", {"expand_less", "keyboard_arrow_up"}},
    };
    return icons;
}

}  // namespace

bool BakeTablePieces(const PieceFonts& fonts, const std::string& outDir) {
    std::optional<FontFace> icons = FontFace::Open(fonts.iconFont);
    std::optional<FontFace> label = FontFace::Open(fonts.labelFont);
    std::map<std::string, unsigned> codepoints = ReadCodepoints(fonts.iconCodepoints);
    // Must come before the drawing, since the fonts are dereferenced below. An empty codepoint
    // table counts as a failure too, because no icon could be found without it.
    if (!icons || !label || codepoints.empty()) return false;

    Atlas atlas;
    atlas.Add("pile_outline", PileBase());
    atlas.Add("pile_foundation", PileFoundation(*label));
    atlas.Add("pile_stock", PileStock());
    atlas.Add("card_shadow", CardShadow());
    // The two frames share one drawing and differ only in colour, amber for the highlight and
    // light blue for the hint.
    atlas.Add("highlight_frame", GlowFrame(1.0, 0.82, 0.25));
    atlas.Add("hint_frame", GlowFrame(0.35, 0.9, 1.0));
    atlas.Add("star", Star());
    atlas.Add("crown", Crown());
    atlas.Add("coin", Coin());
    atlas.Add("magic_wand", MagicWand());
    atlas.Add("gift", Gift());
    atlas.Add("button_round", ButtonRound());
    atlas.Add("button_wide", ButtonWide());
    atlas.Add("ui_round", UiRound());
    for (const IconRecipe& recipe : Icons()) {
        // Zero stands for "nothing found yet" and is tested after the search.
        unsigned codepoint = 0;
        for (const char* glyph : recipe.glyphs) {
            auto it = codepoints.find(glyph);
            // A name in the codepoint list is not enough; the font itself must have the glyph,
            // otherwise the next choice is tried.
            if (it != codepoints.end() && icons->HasGlyph(it->second)) {
                codepoint = it->second;
                break;
            }
        }
        if (codepoint == 0) {
            std::cerr << "asset_baker: the icon font has no glyph for " << recipe.sprite << "\n";
            // Returning here skips the final Write, so one missing icon means no atlas is written
            // by this call.
            return false;
        }
        SurfacePtr s = NewSurface(ICON, ICON);
        ContextPtr cr = NewContext(s.get());
        // Icons are plain white shapes on a transparent ground, so a tint can colour them.
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        icons->DrawCentred(cr.get(), codepoint, ICON / 2.0, ICON / 2.0, 78);
        // The context is released before its surface is given away.
        cr.reset();
        // The surface has a single owner, so it has to be moved into the atlas; s is empty
        // afterwards.
        atlas.Add(recipe.sprite, std::move(s));
    }
    return atlas.Write(outDir + "/Textures/Table");
}

}  // namespace brimlow::bake
