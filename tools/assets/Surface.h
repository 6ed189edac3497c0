// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

namespace brimlow::bake {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

// A transparent ARGB32 picture of the given size.
SurfacePtr NewSurface(int width, int height);
ContextPtr NewContext(cairo_surface_t* surface);

int Width(cairo_surface_t* surface);
int Height(cairo_surface_t* surface);

// Writes the picture as PNG, creating parent folders; false (and logged) on failure.
bool WritePng(cairo_surface_t* surface, const std::string& path);

// Adds a rounded rectangle to the current path.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Direct access to premultiplied ARGB32 pixels (Pixels flushes pending drawing first);
// call MarkDirty after changing them.
struct PixelView {
    std::uint32_t* data;
    int width;
    int height;
    int stride;  // in pixels
    std::uint32_t& At(int x, int y) { return data[y * stride + x]; }
};
PixelView Pixels(cairo_surface_t* surface);
void MarkDirty(cairo_surface_t* surface);

// Gaussian-like blur (three box passes) of every channel, in place.
void Blur(cairo_surface_t* surface, int radius);

}  // namespace brimlow::bake
