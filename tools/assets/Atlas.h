// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "Surface.h"

namespace brimlow::bake {

// A sprite sheet being assembled: named pictures packed into one PNG plus an index
// ("name x y w h" per line, pixels, in the order the pictures were added).
class Atlas {
public:
    struct Placed {
        std::string name;
        int x = 0, y = 0, w = 0, h = 0;
    };

    void Add(std::string name, SurfacePtr picture);

    // Packs the pictures in rows no wider than `maxWidth`, keeping `padding` transparent
    // pixels between neighbours so filtering never bleeds one sprite into another.
    std::vector<Placed> Pack(int maxWidth, int padding) const;

    // Writes <path>.png and <path>.atlas; false when either cannot be written.
    bool Write(const std::string& pathWithoutExtension, int maxWidth = 4096, int padding = 2) const;

    std::size_t Size() const { return items.size(); }

private:
    struct Item {
        std::string name;
        SurfacePtr picture;
    };
    std::vector<Item> items;
};

}  // namespace brimlow::bake
