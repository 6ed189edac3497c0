// SPDX-License-Identifier: MIT
#include "ui/screens/CardsLeave.h"

#include <algorithm>
#include <string>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/Klondike.h"
#include "game/Stack.h"
#include "ui/framework/UIBuild.h"
#include "view/CardItem.h"
#include "view/ResourcesTools.h"

namespace brimlow {

// Covers the top foundation cards with pooled pictures and tweens them off the screen. Play walks
// the foundations, takes the next pooled object from Picture, gives it the card's place and face,
// and queues a jump and a rotation. When the rotation ends the picture is switched off, and the
// active flag is what Flying counts. Picture grows the pool up to the asked index with inactive
// children of this component's object, which later flights use again.
engine::Object& CardsLeave::Picture(std::size_t index) {
    while (pictures.size() <= index) {
        engine::Object& o =
            GetObject().Scene().CreateObject("Card" + std::to_string(pictures.size()), &GetObject());
        engine::Image& image = o.AddComponent<engine::Image>();
        image.raycastTarget = false;
        o.SetActive(false);
        pictures.push_back(&o);
    }
    return *pictures[index];
}

void CardsLeave::Play(const Klondike& game) {
    engine::Tweens& tweens = GetEngine().GetTweens();
    const engine::Object& layer = GetObject();
    std::size_t used = 0;
    for (int pile = Klondike::FOUNDATION_FIRST; pile <= Klondike::FOUNDATION_LAST; ++pile) {
        const Stack* stack = game.GetStack(pile);
        if (stack == nullptr) continue;
        const std::vector<Card*>& cards = stack->GetCards();
        const int fromPile = pile - Klondike::FOUNDATION_FIRST;
        // The top card goes first and in front; the ones below it follow.
        for (int k = 0; k < CARDS_PER_PILE && k < static_cast<int>(cards.size()); ++k) {
            // The top card is the last of the vector: with 13 cards, k = 0, 1, 2 reads indices 12,
            // 11, 10.
            const Card* card = cards[cards.size() - 1 - static_cast<std::size_t>(k)];
            CardView* view = game.GetCardItem(card->Id);
            if (view == nullptr) continue;
            const engine::Rect r = view->ScreenRect();
            // Both corners are converted, so the size comes out in canvas units; std::abs below
            // keeps it positive whichever way the vertical axes run.
            const engine::Vec2 a = engine::Canvas::ScreenToCanvas({r.x, r.y}, layer);
            const engine::Vec2 b = engine::Canvas::ScreenToCanvas({r.x + r.w, r.y + r.h}, layer);
            engine::Object& picture = Picture(used);
            engine::RectTransform& t = picture.Transform();
            // With anchors and pivot in the middle, anchoredPosition is the picture's centre
            // measured from the layer's centre, which is what the midpoint of a and b gives.
            t.anchorMin = t.anchorMax = {0.5f, 0.5f};
            t.pivot = {0.5f, 0.5f};
            t.sizeDelta = {std::abs(b.x - a.x), std::abs(b.y - a.y)};
            t.anchoredPosition = (a + b) * 0.5f;
            // A picture used before still has the rotation its last flight ended with.
            t.localRotation = 0;
            t.localScale = {1, 1};
            picture.alpha = 1;
            engine::Image& image = *picture.GetComponent<engine::Image>();
            const auto* item = dynamic_cast<const CardItem*>(view);
            image.sprite = item != nullptr ? ResourcesTools::LoadCardFrontStyle(item->GetStyle(),
                                                                                item->GetFrontSpriteName())
                                           : std::nullopt;
            image.color = engine::WHITE;
            picture.SetActive(true);
            picture.SetSiblingIndex(0);  // the later ones pass behind the first

            // Outwards from the middle of the row, a hop, then off the bottom of the screen.
            const float side = static_cast<float>(fromPile) - 1.5f;
            // Piles 0 to 3 give side -1.5 to 1.5. The first pile's top card moves -255 - 60 =
            // -315, the last pile's third card 255 + 160 = 415.
            const float spread = side * 170 + (side < 0 ? -1.f : 1.f) * (60 + 50 * static_cast<float>(k));
            const engine::Vec2 to{t.anchoredPosition.x + spread,
                                  -layer.Transform().Size().y * 0.5f - t.sizeDelta.y};
            // Counting used pictures instead of k leaves no gap for skipped cards; the twelfth
            // starts at 11 * 0.07 = 0.77.
            const float delay = STAGGER * static_cast<float>(used);
            tweens.Jump(picture, to, 220 + 40 * static_cast<float>(k), 1, FLIGHT)
                .SetEase(engine::Ease::Linear)
                .SetDelay(delay);
            // Shares the jump's delay and length, so hiding the picture on completion does not cut
            // the jump short.
            tweens.Rotate(picture, (side < 0 ? 1.f : -1.f) * (35 + 15 * static_cast<float>(k)), FLIGHT)
                .SetEase(engine::Ease::InQuad)
                .SetDelay(delay)
                .OnComplete([&picture] { picture.SetActive(false); });
            ++used;
        }
    }
    // Hides what a larger earlier flight used and this one did not.
    for (std::size_t i = used; i < pictures.size(); ++i) pictures[i]->SetActive(false);
}

int CardsLeave::Flying() const {
    return static_cast<int>(std::count_if(pictures.begin(), pictures.end(),
                                          [](const engine::Object* o) { return o->IsActiveSelf(); }));
}

}  // namespace brimlow
