// SPDX-License-Identifier: MIT
// The reward dialogs' templates: "UIRewardsVideo" (a wand for a video), "UIOpenGift" (the free
// gift for a video), "UICollectGift" (a reward received), the star effect "EFStarCollect" and
// the gift box "Prefabs/UIFreeGift".
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/framework/Containers.h"
#include "ui/framework/DialogClips.h"
#include "ui/framework/UIBuild.h"
#include "ui/screens/PromptBuild.h"
#include "ui/screens/ScreenBuild.h"
#include "ui/screens/ScreenTemplates.h"
#include "ui/screens/UICollectGift.h"
#include "ui/screens/UIFreeGiftAnim.h"
#include "ui/screens/UIOpenGift.h"
#include "ui/screens/UIRewardsVideo.h"
#include "ui/screens/UIStarGet.h"

namespace brimlow {
namespace {

using Velquor::UIBuild;

// Both prizes ask for this size, so the wand and the gift match from one dialog to the next.
constexpr float PICTURE = 128;

// The reward as a picture in a warm round with its count beside it.
engine::Object& Prize(engine::Object& content, std::string_view sprite, engine::Text** count) {
    // Returns the whole panel rather than the picture, so a caller that switches it also takes the
    // count along.
    engine::Object& panel = UIBuild::Panel(content, "Prize", "reward", ScreenBuild::Theme());
    auto& line = UIBuild::Add<Velquor::HBoxContainer>(panel, "Line");
    line.alignment = Velquor::BoxContainer::Align::Center;
    line.separation = 16;
    PromptBuild::Picture(line.GetObject(), "Picture", sprite, PICTURE);
    // A null count means that no label is made at all: the gift dialog passes nullptr and gets the
    // picture alone. Otherwise the caller's pointer is set to the new label, which reads "+ 1"
    // until its text is changed.
    if (count != nullptr) *count = &PromptBuild::Value(line.GetObject(), "Count", "+ 1", "reward_big");
    return panel;
}

// Gives each message a line of its own, named after its key ("Linegift.tip" for gift.tip), so two
// messages in one content column get different names. The line is the returned text's parent,
// which is how MakeRewardsVideo reaches it.
engine::Text& Message(engine::Object& content, const char* key) {
    engine::Object& line =
        UIBuild::Add<Velquor::HBoxContainer>(content, std::string("Line") + key).GetObject();
    engine::Text& text = ScreenBuild::Label(line, "Message", key, "message");
    // The text takes the line's spare width, so its centred style centres it in the dialog and not
    // just around its own words.
    UIBuild::Element(text.GetObject()).expand = true;
    return text;
}

engine::Button& VideoButton(engine::Object& content, const char* key) {
    engine::Button& ok =
        PromptBuild::OneLine(ScreenBuild::RowButton(content, "Ok", "icon_video", key, "row_primary"));
    // Has to come after RowButton, which writes the style's own minimum (96 high). This replaces
    // it with a height of 104 and leaves the width to the column.
    UIBuild::Element(ok.GetObject()).minSize = {0, 104};
    return ok;
}

// The dialog's fields are all filled before Bind() is called, and the root is switched off last.
// The other dialog builders here keep the same order, so add new fields above Bind().
engine::Object& MakeRewardsVideo(engine::Scene& scene, engine::Object* parent) {
    engine::Object& root = PromptBuild::Root(scene, parent, UIRewardsVideo::TEMPLATE);
    auto& dialog = root.AddComponent<UIRewardsVideo>();
    const Velquor::DialogFrame frame = PromptBuild::Frame(dialog, "reward.title", true);
    dialog.closeBtn = frame.close;
    dialog.rewardIconGo = &Prize(*frame.content, "magic_wand", &dialog.countText);
    // The field gets the line around the text, not the text, so switching it acts on the whole
    // row.
    dialog.videoNotReadyText = Message(*frame.content, "reward.videoNotReady").GetObject().Parent();
    dialog.okBtn = &VideoButton(*frame.content, "reward.watchVideo");
    // The veil is built on the finished button, so okBtn must already be set when it is
    // dereferenced here.
    dialog.btnDisableImage = &PromptBuild::DisabledVeil(*dialog.okBtn);
    dialog.Bind();
    root.SetActive(false);
    return root;
}

engine::Object& MakeOpenGift(engine::Scene& scene, engine::Object* parent) {
    engine::Object& root = PromptBuild::Root(scene, parent, UIOpenGift::TEMPLATE);
    auto& dialog = root.AddComponent<UIOpenGift>();
    const Velquor::DialogFrame frame = PromptBuild::Frame(dialog, "gift.title", true);
    dialog.closeBtn = frame.close;
    // No count: what the gift holds is not shown here.
    Prize(*frame.content, "gift", nullptr);
    Message(*frame.content, "gift.tip");
    dialog.okBtn = &VideoButton(*frame.content, "gift.open");
    dialog.btnDisableImage = &PromptBuild::DisabledVeil(*dialog.okBtn);
    dialog.Bind();
    root.SetActive(false);
    return root;
}

engine::Object& MakeCollectGift(engine::Scene& scene, engine::Object* parent) {
    engine::Object& root = PromptBuild::Root(scene, parent, UICollectGift::TEMPLATE);
    auto& dialog = root.AddComponent<UICollectGift>();
    // Asked for without a close button, so frame.close is not used and the collect button is the
    // only one built here.
    const Velquor::DialogFrame frame = PromptBuild::Frame(dialog, "reward.received", false);
    Prize(*frame.content, "magic_wand", &dialog.countText);
    Message(*frame.content, "title.magicwand");
    dialog.okBtn = &ScreenBuild::TextButton(*frame.content, "Ok", "reward.collect", "primary");
    // The same height as VideoButton gives, so the main button does not change size between the
    // reward dialogs. Like there, it must follow the call that builds the button.
    UIBuild::Element(dialog.okBtn->GetObject()).minSize = {0, 104};
    dialog.Bind();
    root.SetActive(false);
    return root;
}

engine::Object& MakeStarCollect(engine::Scene& scene, engine::Object* parent) {
    engine::Object& root = PromptBuild::Root(scene, parent, UIStarGet::TEMPLATE);
    // A light veil: the table stays in view, and presses wait for the star.
    engine::Image& veil = root.AddComponent<engine::Image>();
    // Alpha 90 of 255 leaves roughly two thirds of the table's brightness.
    veil.color = {0, 0, 0, 90};
    auto& effect = root.AddComponent<UIStarGet>();
    engine::Object& star = UIBuild::Node(root, "Star");
    star.Transform().sizeDelta = {120, 120};
    engine::Image& picture = star.AddComponent<engine::Image>();
    picture.sprite = UIBuild::Sprite("star");
    // The picture lets presses through to the veil behind it, which covers the root and catches
    // them.
    picture.raycastTarget = false;
    engine::Text& plus = PromptBuild::Value(star, "Plus", "+1", "star_fly");
    plus.color = engine::WHITE;
    plus.fontSize = 44;
    plus.GetObject().Transform().Stretch();
    // Sits 4 units below the star's middle. The offset is set after Stretch() so that the stretch
    // cannot undo it.
    plus.GetObject().Transform().anchoredPosition = {0, -4};
    effect.starAnim = &star.AddComponent<engine::Animator>();
    // The open and close fades of the veil; the star has its own clip.
    UIBuild::Node(root, "Panel");
    // The path must match the name of the empty node made just above. The star is that node's
    // sibling, so clips moving the node leave the star's own animator in charge of it.
    Velquor::DialogClips::Attach(effect, "Panel");
    effect.Bind();
    root.SetActive(false);
    return root;
}

engine::Object& MakeFreeGift(engine::Scene& scene, engine::Object* parent) {
    engine::Object& root = scene.CreateObject("UIFreeGift", parent);
    root.Transform().sizeDelta = {120, 120};
    auto& gift = root.AddComponent<UIFreeGiftAnim>();
    // Movement and pose are kept apart: the gift's rectTransform is the root, while the clips
    // below play on the inner Box. A clip that scales or tilts the box therefore cannot overwrite
    // the root's position.
    gift.rectTransform = &root;
    engine::Object& box = UIBuild::Node(root, "Box");
    box.Transform().Stretch();
    engine::Image& picture = box.AddComponent<engine::Image>();
    picture.sprite = UIBuild::Sprite("gift");
    picture.raycastTarget = false;
    picture.preserveAspect = true;
    // "Open" grows from 0 past full size to 1.18 at 0.2, then settles at 1 at 0.35. "Fly" and
    // "Drop" begin and end at 1, and Fly's tilt returns to 0, so the clips can follow one another
    // without a jump.
    gift.animator = &PromptBuild::Animate(
        box, {PromptBuild::Pose("Open", {{0, 0, 0}, {0.2f, 1, 1.18f}, {0.35f, 1, 1}}),
              PromptBuild::Pose(
                  "Fly", {{0, 1, 1, 0}, {0.12f, 1, 1.05f, -12}, {0.26f, 1, 1.05f, 10}, {0.4f, 1, 1, 0}}),
              PromptBuild::Pose("Drop", {{0, 1, 1}, {0.1f, 1, 0.86f}, {0.2f, 1, 1.06f}, {0.3f, 1, 1}})});
    root.SetActive(false);
    return root;
}

}  // namespace

// Hands over the builders' addresses under the names they are asked for by. The first four are
// dialogs; the gift box has neither frame nor Bind() and so goes through RegisterTemplate.
void ScreenTemplates::RegisterRewards(engine::Templates& templates) {
    ScreenTemplates::RegisterDialog(templates, UIRewardsVideo::TEMPLATE, &MakeRewardsVideo);
    ScreenTemplates::RegisterDialog(templates, UIOpenGift::TEMPLATE, &MakeOpenGift);
    ScreenTemplates::RegisterDialog(templates, UICollectGift::TEMPLATE, &MakeCollectGift);
    ScreenTemplates::RegisterDialog(templates, UIStarGet::TEMPLATE, &MakeStarCollect);
    ScreenTemplates::RegisterTemplate(templates, UIFreeGiftAnim::TEMPLATE, &MakeFreeGift);
}

}  // namespace brimlow
