// SPDX-License-Identifier: MIT
#include "view/ArtPicture.h"

#include <cmath>
#include <utility>

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "view/ResourcesTools.h"

namespace brimlow {

// The image may already be gone here: only the counts are given back.
ArtPicture::~ArtPicture() {
    if (copy) ResourcesTools::ReleaseScaledSprite(*copy);
    if (source) ResourcesTools::ReleaseSource(*source);
}

void ArtPicture::OnDestroy() {
    ReleaseCopy();
    if (source) ResourcesTools::ReleaseSource(*source);
    source.reset();
}

void ArtPicture::ReleaseCopy() {
    if (copy) ResourcesTools::ReleaseScaledSprite(*copy);
    copy.reset();
    if (image != nullptr) image->sprite.reset();
}

void ArtPicture::Awake() {
    image = Obj().GetComponent<engine::Image>();
    if (image == nullptr) image = &Obj().AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->SetEnabled(false);
}

engine::Vec2 ArtPicture::PixelsPerUnit() const {
    const engine::Object* parent = Obj().Parent();
    if (parent == nullptr) return {1, 1};
    const engine::Affine m =
        engine::Canvas::LocalToScreen(*parent) * engine::Affine::Scale(Obj().Transform().localScale);
    return {std::hypot(m.a, m.b), std::hypot(m.c, m.d)};
}

void ArtPicture::SetSource(std::optional<engine::Sprite> sprite) {
    // The new one is counted before the old one goes, so a picture of the same atlas never
    // lets that atlas go in between.
    if (sprite) ResourcesTools::RetainSource(*sprite);
    const std::optional<engine::Sprite> old = std::exchange(source, sprite);
    if (shownWidth > 0 && shownHeight > 0) {
        const engine::Vec2 perUnit = PixelsPerUnit();
        Apply(shownWidth, shownHeight, perUnit);
    } else {
        Refresh();
    }
    if (old) ResourcesTools::ReleaseSource(*old);
}

void ArtPicture::Refresh() {
    const engine::Vec2 perUnit = PixelsPerUnit();
    Apply(static_cast<int>(std::lround(nominalSize.x * perUnit.x)),
          static_cast<int>(std::lround(nominalSize.y * perUnit.y)), perUnit);
}

void ArtPicture::LateUpdate() {
    const engine::Vec2 perUnit = PixelsPerUnit();
    const int w = static_cast<int>(std::lround(nominalSize.x * perUnit.x));
    const int h = static_cast<int>(std::lround(nominalSize.y * perUnit.y));
    if (w == shownWidth && h == shownHeight) {
        stableFrames = 0;
        return;
    }
    if (w == pendingWidth && h == pendingHeight) {
        ++stableFrames;
    } else {
        pendingWidth = w, pendingHeight = h;
        stableFrames = 1;
    }
    if (shownWidth == 0 || stableFrames >= STABLE_FRAMES) Apply(w, h, perUnit);
}

void ArtPicture::Apply(int width, int height, engine::Vec2 perUnit) {
    stableFrames = 0;
    std::optional<engine::Sprite> fresh;
    if (source && width > 0 && height > 0)
        fresh = ResourcesTools::AcquireScaledSprite(*source, width, height);
    // Taken before the old copy is let go, so a copy of the same size is never freed between.
    ReleaseCopy();
    copy = fresh;
    image->sprite = copy;
    image->SetEnabled(copy.has_value());
    if (!copy || perUnit.x <= 0 || perUnit.y <= 0) return;
    shownWidth = width, shownHeight = height;
    // Half a pixel over the copy's size: the renderer counts whole pixels, so the picture is
    // then copied one to one however the float arithmetic rounds.
    Obj().Transform().sizeDelta = {(static_cast<float>(width) + 0.5f) / perUnit.x,
                                   (static_cast<float>(height) + 0.5f) / perUnit.y};
}

}  // namespace brimlow
