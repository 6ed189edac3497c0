// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "engine/Component.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace brimlow {

// A medal of the daily calendar's month: its picture once earned, over the empty place, and
// the animation of winning it.
class UIMedal : public engine::Component {
public:
    static constexpr std::string_view ANIM_GET = "GetMedal";

    engine::Animator* getMedalAnim = nullptr;
    engine::Object* medalIcon = nullptr;

    void ShowMedal(bool show);
    void PlayGetMedalAnim();
    bool IsShown() const;
    bool IsPlaying() const;
};

}  // namespace brimlow
