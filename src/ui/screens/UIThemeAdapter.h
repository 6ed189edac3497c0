// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "engine/Component.h"

namespace engine {
class Object;
}

namespace brimlow {

// Keeps a screen's background picture ("Content/Center/ImgBg" below its object) a square as
// large as the longer side of the reference canvas, so that it covers the screen in portrait
// and in landscape.
class UIThemeAdapter : public engine::Component {
public:
    static constexpr std::string_view PICTURE_PATH = "Content/Center/ImgBg";

    engine::Object* bgImageTrans = nullptr;

    void Start() override;
    void SetBgAdpter();
};

}  // namespace brimlow
