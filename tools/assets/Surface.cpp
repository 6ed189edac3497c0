// SPDX-License-Identifier: MIT
#include "Surface.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <vector>

namespace brimlow::bake {

// Wraps cairo image surfaces for the asset tools: creating them, drawing rounded shapes, blurring
// and saving as PNG. Surfaces and contexts are returned as owning pointers that release them when
// they go out of scope. Drawing goes through a context, while Blur works on the raw pixels: Pixels
// flushes what cairo still holds, the box passes rewrite the memory, and MarkDirty tells cairo
// that it changed. That order matters to other code that edits pixels too.
SurfacePtr NewSurface(int width, int height) {
    return SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

ContextPtr NewContext(cairo_surface_t* surface) {
    return ContextPtr(cairo_create(surface));
}

int Width(cairo_surface_t* surface) {
    return cairo_image_surface_get_width(surface);
}
int Height(cairo_surface_t* surface) {
    return cairo_image_surface_get_height(surface);
}

bool WritePng(cairo_surface_t* surface, const std::string& path) {
    std::error_code ec;
    // An error here is not reported by itself; if the folder is missing, the PNG write below fails
    // and is logged.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    cairo_surface_flush(surface);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::cerr << "asset_baker: cannot write " << path << ": " << cairo_status_to_string(status) << "\n";
        return false;
    }
    return true;
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so a height of 26 allows at most 13 and opposite
    // corners cannot overlap.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, cairo would draw a line from the current point to the first arc. The
    // straight sides come from the lines it adds between arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

PixelView Pixels(cairo_surface_t* surface) {
    // The view borrows the surface's memory and must not outlive it. Stride is in bytes, hence the
    // division by 4; a row may be longer than its width.
    cairo_surface_flush(surface);
    return PixelView{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface)), Width(surface),
                     Height(surface), cairo_image_surface_get_stride(surface) / 4};
}

void MarkDirty(cairo_surface_t* surface) {
    cairo_surface_mark_dirty(surface);
}

namespace {

// One box-filter pass over every row (or every column) and every channel.
void BoxPass(PixelView& px, int radius, bool horizontal) {
    const int length = horizontal ? px.width : px.height;
    const int lines = horizontal ? px.height : px.width;
    std::vector<std::uint32_t> copy(static_cast<std::size_t>(length));
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> std::uint32_t& { return horizontal ? px.At(i, line) : px.At(line, i); };
        // The line is copied first because results overwrite it while the sliding window still
        // needs the old values.
        for (int i = 0; i < length; ++i) copy[static_cast<std::size_t>(i)] = at(i);
        // Positions past either end repeat the edge pixel.
        auto sample = [&](int i) { return copy[static_cast<std::size_t>(std::clamp(i, 0, length - 1))]; };
        int sum[4] = {0, 0, 0, 0};
        // Fills the window around pixel 0; from there on it is only updated.
        for (int i = -radius; i <= radius; ++i) {
            std::uint32_t v = sample(i);
            for (int c = 0; c < 4; ++c) sum[c] += static_cast<int>((v >> (8 * c)) & 0xFF);
        }
        for (int i = 0; i < length; ++i) {
            std::uint32_t out = 0;
            for (int c = 0; c < 4; ++c) out |= static_cast<std::uint32_t>(sum[c] / window) << (8 * c);
            at(i) = out;
            // Moving to pixel i + 1 adds one sample and drops one, so the cost per pixel does not
            // grow with the radius.
            std::uint32_t add = sample(i + radius + 1);
            std::uint32_t drop = sample(i - radius);
            for (int c = 0; c < 4; ++c) {
                sum[c] +=
                    static_cast<int>((add >> (8 * c)) & 0xFF) - static_cast<int>((drop >> (8 * c)) & 0xFF);
            }
        }
    }
}

}  // namespace

void Blur(cairo_surface_t* surface, int radius) {
    if (radius <= 0) return;
    PixelView px = Pixels(surface);
    // Three box passes approximate a gaussian of roughly the same radius.
    int box = std::max(1, radius / 2);
    // A radius of 12 gives a box radius of 6, so three passes can spread a pixel up to 18 pixels
    // each way.
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(px, box, true);
        BoxPass(px, box, false);
    }
    MarkDirty(surface);
}

}  // namespace brimlow::bake
