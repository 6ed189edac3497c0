// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace brimlow::bake {

// One of the publisher's other apps as the demonstration asset server shows it. The apps are
// made up for the demonstration.
struct PromoApp {
    std::string file;  // name stem of its pictures
    std::string title;
    std::string tagline;
    std::string glyph;             // icon font glyph
    unsigned top, bottom, accent;  // colours as 0xRRGGBB
};

const std::vector<PromoApp>& PromoApps();

// Draws the icons (192 x 192) and two portrait pictures (720 x 1280) of every app into
// <outDir>/PromoServer/remote_config/icon/<file>_icon.png and .../pic/<file>_1.png, _2.png.
bool BakePromoArt(const std::string& iconFont, const std::string& iconCodepoints,
                  const std::string& labelFont, const std::string& outDir);

}  // namespace brimlow::bake
