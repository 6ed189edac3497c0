// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Object;

// Scales a root object's tree from canvas units to screen pixels. The canvas object is stretched
// over the screen; its size in canvas units is the screen size divided by ScaleFactor().
// Root objects without a canvas use one canvas unit per pixel; a canvas below the root only
// marks a group (its tree is scaled by the root's canvas).
class Canvas : public Component {
public:
    Vec2 referenceResolution{720, 1280};
    // 0 scales by the width ratio, 1 by the height ratio, between them a logarithmic blend.
    float matchWidthOrHeight = 0;

    float ScaleFactor() const;
    Vec2 ScreenSize() const;
    // The canvas size in canvas units.
    Vec2 Size() const;

    void Awake() override;
    void OnDestroy() override;

    // Screen pixels are y-down with the origin at the top-left of the drawing area.
    static Rect ScreenRect(const Object& object);
    // A screen point in the object's local space (origin at its pivot, y up).
    static Vec2 ScreenToCanvas(Vec2 screen, const Object& relativeTo);
    static Vec2 CanvasToScreen(Vec2 local, const Object& relativeTo);
    static Affine LocalToScreen(const Object& object);
    // Size of the space root objects are laid out in, for the tree holding object.
    static Vec2 RootSpaceSize(const Object& object);
    static Affine RootToScreen(const Object& object);
    // Screen rect of a local rect under a local-to-screen map (axis-aligned bounds).
    static Rect BoundsOnScreen(const Affine& toScreen, const Rect& local);
};

}  // namespace engine
