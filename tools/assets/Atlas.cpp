// SPDX-License-Identifier: MIT
#include "Atlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <numeric>

namespace brimlow::bake {

void Atlas::Add(std::string name, SurfacePtr picture) {
    items.push_back({std::move(name), std::move(picture)});
}

std::vector<Atlas::Placed> Atlas::Pack(int maxWidth, int padding) const {
    // Aim for a roughly square sheet, so no side grows past what a texture may hold.
    long area = 0;
    int widest = 0;
    for (const Item& item : items) {
        int w = Width(item.picture.get()) + padding, h = Height(item.picture.get()) + padding;
        area += static_cast<long>(w) * h;
        widest = std::max(widest, w);
    }
    // Four 100 by 100 pictures with padding 2 give an area of 41616, whose root is 204, so rows
    // become 215 wide and hold two each. The upper bound is raised to the widest picture because
    // clamp needs its limits in order; such a picture may exceed maxWidth.
    int rowWidth = std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)) * 1.05)),
                              widest, std::max(widest, maxWidth));

    // Shelf packing, tallest first; the index keeps the order the pictures were added in.
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return Height(items[a].picture.get()) > Height(items[b].picture.get());
    });
    std::vector<Placed> placed(items.size());
    int x = 0, y = 0, shelf = 0;
    for (std::size_t i : order) {
        int w = Width(items[i].picture.get()), h = Height(items[i].picture.get());
        // The x > 0 test keeps a picture at the start of a row from opening another, empty row.
        if (x > 0 && x + w > rowWidth) {
            x = 0;
            y += shelf + padding;
            shelf = 0;
        }
        // Results are stored under the original index, not the sorted one, because Write pairs
        // placed[i] with items[i].
        placed[i] = {items[i].name, x, y, w, h};
        x += w + padding;
        shelf = std::max(shelf, h);
    }
    return placed;
}

bool Atlas::Write(const std::string& pathWithoutExtension, int maxWidth, int padding) const {
    std::vector<Placed> placed = Pack(maxWidth, padding);
    // Starting from 1 gives an empty atlas a valid 1 by 1 sheet.
    int sheetW = 1, sheetH = 1;
    for (const Placed& p : placed) {
        sheetW = std::max(sheetW, p.x + p.w);
        sheetH = std::max(sheetH, p.y + p.h);
    }
    SurfacePtr sheet = NewSurface(sheetW, sheetH);
    ContextPtr cr = NewContext(sheet.get());
    // SOURCE copies colour and alpha as they are instead of blending them with the sheet.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    for (std::size_t i = 0; i < items.size(); ++i) {
        cairo_set_source_surface(cr.get(), items[i].picture.get(), placed[i].x, placed[i].y);
        cairo_rectangle(cr.get(), placed[i].x, placed[i].y, placed[i].w, placed[i].h);
        cairo_fill(cr.get());
    }
    if (!WritePng(sheet.get(), pathWithoutExtension + ".png")) return false;

    std::ofstream index(pathWithoutExtension + ".atlas", std::ios::trunc);
    for (const Placed& p : placed)
        index << p.name << ' ' << p.x << ' ' << p.y << ' ' << p.w << ' ' << p.h << '\n';
    // Closing first flushes the buffer, so a late write error still shows in the check below.
    index.close();
    if (!index) {
        std::cerr << "asset_baker: cannot write " << pathWithoutExtension << ".atlas\n";
        return false;
    }
    return true;
}

}  // namespace brimlow::bake
