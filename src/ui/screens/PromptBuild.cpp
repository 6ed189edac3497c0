// SPDX-License-Identifier: MIT
#include "ui/screens/PromptBuild.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/Card.h"
#include "ui/framework/Containers.h"
#include "ui/framework/SlicedImage.h"
#include "ui/framework/UIBuild.h"
#include "ui/framework/UIDialog.h"
#include "ui/screens/LocalizedText.h"
#include "ui/screens/ScreenBuild.h"
#include "view/CardItem.h"
#include "view/ResourcesTools.h"
#include "view/ViewTemplates.h"

namespace brimlow {

using Velquor::UIBuild;

namespace {
// The title banner's room for its text in the standard frame.
constexpr float TITLE_WIDTH = 540;
}  // namespace

// Makes the small scene pieces from which the dialog templates are put together: roots, framed
// titles, pictures, cards, labels and button details. Most helpers create an object under the
// given parent, adjust its layout element and hand back a reference for the caller to refine.
// Frame builds on the screens' shared frame and adds font fitting to the title. Pose turns a list
// of keys into a clip, and Animate moves such clips into a new Animator.
engine::Object& PromptBuild::Root(engine::Scene& scene, engine::Object* parent, std::string_view name) {
    engine::Object& root = scene.CreateObject(std::string(name), parent);
    root.Transform().Stretch();
    return root;
}

Velquor::DialogFrame PromptBuild::Frame(Velquor::UIDialog& dialog, std::string titleKey, bool withClose) {
    const Velquor::DialogFrame frame = ScreenBuild::Frame(dialog, std::move(titleKey), withClose);
    if (frame.title != nullptr) {
        frame.title->wrap = false;
        // The two limits are plain fields, so setting them changes nothing by itself. The Apply
        // that follows runs FitFont with them; without it the title would keep its full size until
        // the next language change. An empty key makes Apply return early, which leaves such a
        // title unfitted.
        LocalizedText& title = ScreenBuild::Localized(*frame.title);
        title.fitWidth = TITLE_WIDTH;
        title.minFontSize = 28;
        title.Apply();
    }
    return frame;
}

engine::AnimationClip PromptBuild::Pose(std::string name, const std::vector<Key>& keys, std::string path) {
    engine::AnimationClip clip;
    clip.name = std::move(name);
    // The keys must come in time order, since the length is read from the last one without
    // sorting: times 0, 0.2 and 0.5 give a length of 0.5. An empty list gives length 0 and four
    // tracks without keys.
    clip.length = keys.empty() ? 0 : keys.back().time;
    engine::Track alpha{path, engine::TrackProperty::Alpha, {}};
    engine::Track scaleX{path, engine::TrackProperty::ScaleX, {}};
    engine::Track scaleY{path, engine::TrackProperty::ScaleY, {}};
    engine::Track rotation{path, engine::TrackProperty::Rotation, {}};
    for (const Key& k : keys) {
        alpha.keys.push_back({k.time, k.alpha});
        // One scale value feeds both axes, so a pose keeps its proportions.
        scaleX.keys.push_back({k.time, k.scale});
        scaleY.keys.push_back({k.time, k.scale});
        rotation.keys.push_back({k.time, k.rotation});
    }
    clip.tracks = {alpha, scaleX, scaleY, rotation};
    return clip;
}

engine::Animator& PromptBuild::Animate(engine::Object& object, std::vector<engine::AnimationClip> clips) {
    engine::Animator& animator = object.AddComponent<engine::Animator>();
    // The clips were taken by value, so each can be moved out of the vector; a caller that still
    // needs its own list must pass a copy.
    for (engine::AnimationClip& clip : clips) animator.AddClip(std::move(clip));
    return animator;
}

engine::Object& PromptBuild::Picture(engine::Object& parent, std::string name, std::string_view sprite,
                                     float size) {
    engine::Image& image = UIBuild::Icon(parent, std::move(name), sprite, size, engine::WHITE);
    UIBuild::Element(image.GetObject()).fill = false;
    return image.GetObject();
}

engine::Object& PromptBuild::Card(engine::Object& parent, std::string name, int cardId, engine::Vec2 size,
                                  bool faceUp) {
    engine::Object& o = UIBuild::Node(parent, std::move(name));
    Velquor::LayoutElement& element = UIBuild::Element(o);
    element.minSize = size;
    element.fill = false;
    engine::Image& image = o.AddComponent<engine::Image>();
    // The card is only a picture, so it must not catch touches meant for what it lies on.
    image.raycastTarget = false;
    // Both 1s name the same front style: the sprite name is made for a style and has to be looked
    // up in that same style, so change them together. With faceUp false, cardId is not used at
    // all.
    image.sprite = faceUp ? ResourcesTools::LoadCardFrontStyle(
                                1, CardItem::CardFrontSpriteName(1, brimlow::Card::SuitOf(cardId),
                                                                 brimlow::Card::ValueOf(cardId)))
                          : ResourcesTools::LoadCardBackStyle(DEFAULT_CARDBACK);
    return o;
}

engine::Text& PromptBuild::Paragraph(engine::Object& parent, std::string name, std::string key,
                                     std::string_view style) {
    // The row's name is built before name is moved into the label: "Message" gives a row
    // "MessageRow" holding a label "Message".
    engine::Object& row = UIBuild::Add<Velquor::HBoxContainer>(parent, name + "Row").GetObject();
    engine::Text& text = ScreenBuild::Label(row, std::move(name), std::move(key), style);
    // The label takes the row's remaining width, and that is the width it wraps at.
    UIBuild::Element(text.GetObject()).expand = true;
    return text;
}

engine::Text& PromptBuild::Value(engine::Object& parent, std::string name, std::string text,
                                 std::string_view style) {
    engine::Text& label =
        UIBuild::Label(parent, std::move(name), std::move(text), style, false, ScreenBuild::Theme());
    UIBuild::Element(label.GetObject()).fill = false;
    return label;
}

engine::Button& PromptBuild::OneLine(engine::Button& button) {
    for (engine::Text* text : button.GetObject().GetComponentsInChildren<engine::Text>(true))
        text->wrap = false;
    return button;
}

engine::Object& PromptBuild::DisabledVeil(engine::Button& button) {
    engine::Object& veil = UIBuild::Node(button.GetObject(), "Disabled");
    // The veil is a child of the button but stays out of its layout, so it covers the whole face
    // without taking room from the icon and label.
    UIBuild::Element(veil).ignoreLayout = true;
    veil.Transform().Stretch();
    const Velquor::ButtonStyle& s = ScreenBuild::Theme().GetButton("secondary");
    // This is a copy, so the new colours stay out of the theme's own "secondary" button. The other
    // face settings carry over, and alpha 235 of 255 (about 92%) lets the button show through
    // faintly.
    Velquor::PanelStyle face = s.face;
    face.color = {205, 200, 190, 235};
    face.bottomColor = engine::Color{190, 184, 172, 235};
    face.shadowColor.reset();
    UIBuild::Face(veil, face);
    // The veil starts hidden; whoever holds the returned object switches it on while the button is
    // unavailable.
    veil.SetActive(false);
    return veil;
}

}  // namespace brimlow
