// SPDX-License-Identifier: MIT
// The table's view templates. Sections: shared pieces, card, pile, foundation burst, hint, wand,
// registration.
#include "view/ViewTemplates.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/ParticleBurst.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/Card.h"
#include "view/ArtPicture.h"
#include "view/CardAnimEvent.h"
#include "view/CardClips.h"
#include "view/CardCollectParticle.h"
#include "view/CardItem.h"
#include "view/ResourcesTools.h"
#include "view/ShareData.h"

namespace brimlow {

namespace {

using engine::Color;
using engine::Image;
using engine::Object;
using engine::Scene;
using engine::Vec2;

// --- shared pieces ---

std::optional<engine::Sprite> TableSprite(std::string_view name) {
    return ResourcesTools::LoadAtlasSprite(TABLE_ATLAS, name);
}

// A picture that never takes the pointer; hidden rather than drawn as a blank box when the
// sprite is missing.
Image& Picture(Object& object, std::optional<engine::Sprite> sprite, Color color = engine::WHITE) {
    Image& image = object.AddComponent<Image>();
    image.raycastTarget = false;
    image.color = color;
    image.sprite = sprite;
    image.SetEnabled(sprite.has_value());
    return image;
}

// Card-sized art drawn pixel for pixel (see ArtPicture).
ArtPicture& Art(Object& object, std::optional<engine::Sprite> sprite, Color color = engine::WHITE) {
    ArtPicture& art = object.AddComponent<ArtPicture>();
    art.nominalSize = object.Transform().sizeDelta;
    art.GetImage().color = color;
    art.SetSource(sprite);
    return art;
}

void SetFace(ArtPicture& art, std::optional<engine::Sprite> sprite) {
    if (sprite) art.SetSource(sprite);
}

// --- card ---

// Casts a soft shadow while the card is lifted (dragged or flying), so it reads as above the rest.
class CardShadow : public engine::Component {
public:
    explicit CardShadow(Object& shadow) : shadow(shadow) {}
    void Start() override { shadow.SetActive(false); }
    void LateUpdate() override {
        const CardItem* item = Obj().GetComponent<CardItem>();
        const bool lifted =
            item != nullptr && (item->GetState() == CardState::Drag || item->GetState() == CardState::Moving);
        if (shadow.IsActiveSelf() != lifted) shadow.SetActive(lifted);
    }

private:
    Object& shadow;
};

Object& BuildCard(Scene& scene, Object* parent) {
    Object& root = scene.CreateObject("CardItem", parent);
    root.Transform().sizeDelta = {static_cast<float>(ShareData::CARD_WIDTH),
                                  static_cast<float>(ShareData::CARD_HEIGHT)};

    // The shadow art is the card's outline blurred 16 px (8 units) beyond it on each side.
    Object& shadow = MakeCardArtArea(root, "Shadow");
    shadow.Transform().sizeDelta = {CARD_ART_WIDTH + 16, CARD_ART_HEIGHT + 16};
    // Offset a little down and right, as from a light above the table.
    shadow.Transform().anchoredPosition = {3, 8 - 6};
    Art(shadow, TableSprite("card_shadow"));

    Object& pivot = scene.CreateObject(std::string(CardClips::PIVOT), &root);
    pivot.Transform().Stretch();
    ArtPicture& front = Art(MakeCardArtArea(pivot, "Front"), std::nullopt);
    ArtPicture& back =
        Art(MakeCardArtArea(pivot, "Back"), ResourcesTools::LoadCardBackStyle(DEFAULT_CARDBACK));

    auto& animator = root.AddComponent<engine::Animator>();
    animator.AddClip(CardClips::Shake());
    animator.AddClip(CardClips::FlipUp());
    animator.AddClip(CardClips::FlipDown());
    auto& relay = root.AddComponent<CardAnimEvent>();
    root.AddComponent<CardShadow>(shadow);

    CardItem& item = root.AddComponent<CardItem>();
    // The card view takes the animator's events itself; the relay offers the same ends to others.
    relay.shake = [&item] { item.ShakeStopEvent(); };
    relay.flipUp = [&item] { item.FlipUpStopEvent(); };
    relay.flipDown = [&item] { item.FlipDownStopEvent(); };
    item.onFrontChanged = [&front](CardItem& card, const std::string& spriteName) {
        SetFace(front, ResourcesTools::LoadCardFrontStyle(card.GetStyle(), spriteName));
    };
    item.onBackChanged = [&back](CardItem&, const std::string& res) {
        std::optional<engine::Sprite> sprite = ResourcesTools::LoadCardBackStyle(res);
        SetFace(back, sprite);
        return sprite.has_value();
    };
    return root;
}

// --- pile ---

Object& BuildStack(Scene& scene, Object* parent) {
    Object& root = scene.CreateObject("StackItem", parent);
    root.Transform().sizeDelta = {static_cast<float>(ShareData::CARD_WIDTH),
                                  static_cast<float>(ShareData::CARD_HEIGHT)};
    // "bg" carries no picture of its own: each role's outline is complete, and waste piles
    // (which hide "bg") show nothing at all.
    MakeCardArtArea(root, "bg");
    Art(MakeCardArtArea(root, "mainStyle"), TableSprite("pile_stock"));
    Art(MakeCardArtArea(root, "foudationStyle"), TableSprite("pile_foundation"));
    Art(MakeCardArtArea(root, "tableau"), TableSprite("pile_outline"));
    return root;
}

// --- foundation burst ---

// Warm golds for the red suits, cool silvers and blues for the black ones.
const std::vector<Color>& SuitColors(int suit) {
    static const std::vector<Color> red{
        {255, 214, 102, 255}, {255, 170, 80, 255}, {255, 245, 200, 255}, {240, 96, 96, 255}};
    static const std::vector<Color> black{
        {200, 225, 255, 255}, {140, 190, 255, 255}, {255, 255, 255, 255}, {255, 226, 140, 255}};
    return suit % 2 == 0 ? red : black;
}

Object& BuildCollect(Scene& scene, Object* parent) {
    Object& root = scene.CreateObject("CardCollect", parent);
    root.Transform().SetAnchors({0, 1}, {0, 1});
    root.Transform().sizeDelta = {CARD_ART_WIDTH, CARD_ART_HEIGHT};
    auto& effect = root.AddComponent<CardCollectParticle>();
    const std::optional<engine::Sprite> star = TableSprite("star");
    for (int suit = 1; suit <= 4; ++suit) {
        Object& s = scene.CreateObject(CardItem::CARD_SUIT_STRING[suit], &root);
        auto& burst = s.AddComponent<engine::ParticleBurst>();
        burst.sprite = star;
        burst.count = 26;
        burst.speedMin = 160, burst.speedMax = 420;
        burst.lifetime = 0.9f;
        burst.gravity = -520;
        burst.size = 22;
        burst.colors = SuitColors(suit);
        burst.seed = static_cast<std::uint32_t>(suit * 7919);
        // A quick ring of sparks running out along the card's edge.
        Object& border = scene.CreateObject(CardCollectParticle::BORDER_CHILD, &s);
        auto& ring = border.AddComponent<engine::ParticleBurst>();
        ring.sprite = star;
        ring.count = 18;
        ring.speedMin = 230, ring.speedMax = 260;
        ring.lifetime = 0.45f;
        ring.gravity = 0;
        ring.size = 12;
        ring.colors = {{255, 255, 255, 230}, {255, 236, 170, 230}};
        ring.seed = static_cast<std::uint32_t>(suit * 104729);
        effect.suits.push_back(&s);
    }
    return root;
}

// --- hint ---

// Gives the card copies of a shown hint the faces of the cards they stand for: the hint makes
// them as bare objects named "card <id>".
class HintCardFaces : public engine::Component {
public:
    void Update() override { Dress(); }
    void LateUpdate() override { Dress(); }

private:
    void Dress() {
        for (Object* copy : Obj().Children()) {
            if (copy->Find("Face") != nullptr || copy->name.rfind("card ", 0) != 0) continue;
            int id = -1;
            const std::string& n = copy->name;
            std::from_chars(n.data() + 5, n.data() + n.size(), id);
            Object& face = MakeCardArtArea(*copy, "Face");
            const CardItem* item = ShareData::GetCardItem(id);
            std::optional<engine::Sprite> sprite =
                item != nullptr
                    ? ResourcesTools::LoadCardFrontStyle(item->GetStyle(), item->GetFrontSpriteName())
                    : std::nullopt;
            Art(face, sprite, {255, 255, 255, 235});
        }
    }
};

// The renderer cuts pictures at whole pixels, which can leave a row of felt between slices
// that only touch; the middle slice reaches one screen pixel under each cap instead.
class FrameJoins : public engine::Component {
public:
    FrameJoins(Object& middle, float capUnits) : middle(middle), capUnits(capUnits) {}
    void LateUpdate() override {
        const engine::Affine m = engine::Canvas::LocalToScreen(Obj());
        const float pixelsPerUnit = std::hypot(m.c, m.d);
        const float reach = pixelsPerUnit > 0 ? 1 / pixelsPerUnit : 0;
        middle.Transform().sizeDelta.y = -2 * capUnits + 2 * reach;
    }

private:
    Object& middle;
    float capUnits;
};

// Three slices of the frame art, so a frame stretched over a long run keeps crisp corners.
void BuildFrame(Scene& scene, Object& frame) {
    const std::optional<engine::Sprite> art = TableSprite("hint_frame");
    // The art is 208 x 284 px: the card's 192 x 268 plus 8 px of glow on each side.
    Object& slices = scene.CreateObject("frame", &frame);
    slices.Transform().Stretch();
    // Around the art area (top 134 of the 144 units), glow included.
    slices.Transform().pivot = {0.5f, 1};
    slices.Transform().anchoredPosition = {0, 4};
    slices.Transform().sizeDelta = {8, -(ShareData::CARD_HEIGHT - CARD_ART_HEIGHT) + 8};
    const float CAP = 40;  // pixels of the art per cap
    struct Slice {
        const char* name;
        float srcY, srcH;
        Vec2 anchorMin, anchorMax, pivot, size;
    };
    const float capUnits = CAP / 2;
    const Slice parts[] = {
        {"top", 0, CAP, {0, 1}, {1, 1}, {0.5f, 1}, {0, capUnits}},
        {"middle", CAP, 284 - 2 * CAP, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -2 * capUnits}},
        {"bottom", 284 - CAP, CAP, {0, 0}, {1, 0}, {0.5f, 0}, {0, capUnits}},
    };
    for (const Slice& p : parts) {
        Object& o = scene.CreateObject(p.name, &slices);
        o.Transform().SetAnchors(p.anchorMin, p.anchorMax);
        o.Transform().pivot = p.pivot;
        o.Transform().sizeDelta = p.size;
        std::optional<engine::Sprite> piece;
        if (art)
            piece = engine::Sprite{art->texture, {art->rect.x, art->rect.y + p.srcY, art->rect.w, p.srcH}};
        Picture(o, piece);
    }
    slices.AddComponent<FrameJoins>(*slices.Find("middle"), capUnits);
}

Object& BuildHint(Scene& scene, Object* parent) {
    Object& root = scene.CreateObject("CardHint", parent);
    root.Transform().SetAnchors({0, 1}, {0, 1});
    root.Transform().pivot = {0, 1};
    root.Transform().sizeDelta = {static_cast<float>(ShareData::CARD_WIDTH),
                                  static_cast<float>(ShareData::CARD_HEIGHT)};
    Object& cards = scene.CreateObject("cards", &root);
    cards.Transform().Stretch();
    cards.AddComponent<HintCardFaces>();
    // Grows downwards when the hint shows a run.
    Object& frame = scene.CreateObject(std::string(CardClips::HINT_FRAME), &root);
    frame.Transform().SetAnchors({0.5f, 1}, {0.5f, 1});
    frame.Transform().pivot = {0.5f, 1};
    frame.Transform().sizeDelta = root.Transform().sizeDelta;
    BuildFrame(scene, frame);
    auto& animator = frame.AddComponent<engine::Animator>();
    animator.AddClip(CardClips::Hint("", "hint"));
    cards.SetActive(false);
    frame.SetActive(false);
    return root;
}

// --- wand ---

class BurstOnEnable : public engine::Component {
public:
    void OnEnable() override {
        if (auto* burst = Obj().GetComponent<engine::ParticleBurst>()) burst->Play();
    }
};

Object& BuildWand(Scene& scene, Object* parent) {
    Object& root = scene.CreateObject("UIMagicWand", parent);
    root.Transform().SetAnchors({0, 1}, {0, 1});
    root.Transform().pivot = {0, 1};
    const Vec2 size{150, 150};
    root.Transform().sizeDelta = size;
    root.alpha = 0;
    // The controller puts this box's top-left corner at (x - width + 13, y + height / 2 + 37)
    // from its card's top-left corner. The wand is laid over the card itself from there, tip
    // to the upper right, so it shows wherever the card lies (top row, edge columns).
    const Vec2 card{size.x - 13, -(size.y * 0.5f + 37)};
    Object& wand = scene.CreateObject(std::string(CardClips::WAND), &root);
    wand.Transform().SetAnchors({0, 1}, {0, 1});
    wand.Transform().anchoredPosition = card + Vec2{50, -80};
    // The picture's own pixel size, drawn one to one on the design table.
    wand.Transform().sizeDelta = {96, 96};
    wand.Transform().localRotation = CardClips::WAND_REST_ROTATION;
    Picture(wand, TableSprite("magic_wand"));
    // At the wand's tip.
    Object& sparkles = scene.CreateObject(std::string(CardClips::SPARKLES), &root);
    sparkles.Transform().SetAnchors({0, 1}, {0, 1});
    sparkles.Transform().anchoredPosition = card + Vec2{66, -62};
    auto& burst = sparkles.AddComponent<engine::ParticleBurst>();
    burst.sprite = TableSprite("star");
    burst.count = 22;
    burst.speedMin = 90, burst.speedMax = 300;
    burst.lifetime = 0.7f;
    burst.gravity = -360;
    burst.size = 20;
    burst.colors = {{255, 236, 150, 255}, {255, 255, 255, 255}, {190, 160, 255, 255}};
    sparkles.AddComponent<BurstOnEnable>();
    sparkles.SetActive(false);
    auto& animator = root.AddComponent<engine::Animator>();
    animator.AddClip(CardClips::WandOpen());
    return root;
}

}  // namespace

Object& MakeCardArtArea(Object& parent, std::string_view name) {
    Object& o = parent.Scene().CreateObject(std::string(name), &parent);
    o.Transform().SetAnchors({0.5f, 1}, {0.5f, 1});
    o.Transform().pivot = {0.5f, 1};
    o.Transform().sizeDelta = {CARD_ART_WIDTH, CARD_ART_HEIGHT};
    return o;
}

void RegisterViewTemplates(engine::Engine& engine) {
    engine::Templates& templates = engine.GetTemplates();
    templates.Register("Prefabs/CardItem", BuildCard);
    templates.Register("Prefabs/StackItem", BuildStack);
    templates.Register(CardCollectParticle::TEMPLATE, BuildCollect);
    templates.Register("Prefabs/CardHint", BuildHint);
    templates.Register("Prefabs/UIMagicWand", BuildWand);
}

}  // namespace brimlow
