// SPDX-License-Identifier: MIT
// "Prefabs/UIGameComplete": the result screen. Under the title: the score, time and moves, the
// record ribbon over the score, the star and coin earned, the progress bar towards the next
// reward, the reward panel (a theme or stars), and the row with the star video and the main
// button. Behind the panel, a layer for the cards that leave the table.
#include "engine/Button.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/framework/Containers.h"
#include "ui/framework/UIBuild.h"
#include "ui/screens/CardsLeave.h"
#include "ui/screens/LocalizedText.h"
#include "ui/screens/PromptBuild.h"
#include "ui/screens/ScreenBuild.h"
#include "ui/screens/ScreenTemplates.h"
#include "ui/screens/UIGameComplete.h"
#include "view/ArtPicture.h"

namespace brimlow {
namespace {

using Velquor::UIBuild;
using Key = PromptBuild::Key;

// Builds the result screen as a tree of objects and hands its parts to the UIGameComplete
// component. MakeScreen stacks the rows in the dialog frame's content, and the helpers before it
// make the tiles, chips, ribbon, reward panels and bar, returning or storing pointers through
// which the component later writes its values. The ribbon, the reward panels and the main button
// carry animators, and a table at the end joins the names given to UIGameComplete::Play to their
// clips. That table and the button binding need the parts to exist already, so they come last.
constexpr float THUMB_WIDTH = 96;
constexpr float THUMB_HEIGHT = 170;

engine::Text& Tile(engine::Object& row, const char* name, const char* captionKey) {
    engine::Object& tile = UIBuild::Panel(row, name, "tile", ScreenBuild::Theme());
    // The three tiles in the row all expand, so they share its width.
    UIBuild::Element(tile).expand = true;
    auto& column = UIBuild::Add<Velquor::VBoxContainer>(tile, "Column");
    column.alignment = Velquor::BoxContainer::Align::Center;
    column.separation = 2;
    engine::Text& caption =
        ScreenBuild::Label(column.GetObject(), "Caption", captionKey, "result_caption", false);
    UIBuild::Element(caption.GetObject()).fill = false;
    ScreenBuild::Localized(caption).fitWidth = 150;
    // The value's text is returned, not the tile, because that is what the screen rewrites; the
    // "0" stands until BeforeShow.
    return PromptBuild::Value(column.GetObject(), "Value", "0", "result_value");
}

// A chip: a picture, the player's count and what this game added.
void Chip(engine::Object& row, const char* name, const char* sprite, engine::Text*& count,
          engine::Text*& gain) {
    engine::Object& chip = UIBuild::Panel(row, name, "chip", ScreenBuild::Theme());
    auto& line = UIBuild::Add<Velquor::HBoxContainer>(chip, "Line");
    line.separation = 10;
    line.alignment = Velquor::BoxContainer::Align::Center;
    PromptBuild::Picture(line.GetObject(), "Icon", sprite, 56);
    // The pointers come in by reference, so these two assignments fill the screen's own fields,
    // such as starText and addStarText.
    count = &PromptBuild::Value(line.GetObject(), "Count", "0", "counter_dark");
    gain = &PromptBuild::Value(line.GetObject(), "Gain", "+0", "gain");
}

engine::Object& RecordRibbon(engine::Object& tile) {
    engine::Object& ribbon = UIBuild::Panel(tile, "Record", "ribbon", ScreenBuild::Theme());
    // Takes the ribbon out of the tile's layout, so the anchors and position set below hold.
    UIBuild::Element(ribbon).ignoreLayout = true;
    engine::RectTransform& r = ribbon.Transform();
    r.anchorMin = r.anchorMax = {0.5f, 1};
    // Sits 24 above the middle of the tile's top edge, in the room that the StatsSpace margin of
    // 24 keeps free. Change the two together.
    r.anchoredPosition = {0, 24};
    // A starting size only: BeforeShow replaces it with one measured from the text in the current
    // language.
    r.sizeDelta = {200, 48};
    ScreenBuild::Label(ribbon, "Label", "complete.newRecord", "record", false);
    // Both keys of the reset clip hold the same pose. The second clip has its last key at 0.45 s,
    // inside the RECORD_WAIT of 0.5 s, so the ribbon is at rest before the bar moves.
    PromptBuild::Animate(
        ribbon, {PromptBuild::Pose(std::string(UIGameComplete::ANIM_RECORD_RESET),
                                   {{0, 0, 0, -6}, {0.01f, 0, 0, -6}}),
                 PromptBuild::Pose(
                     "ShowNewRecord",
                     {{0, 0, 0.2f, -6}, {0.12f, 1, 1.3f, -8}, {0.3f, 1, 0.94f, -5}, {0.45f, 1, 1, -6}})});
    return ribbon;
}

// Both reward panels get these clips, so the same two names work for whichever is showing. The
// fly-in has its last key at 0.5 s, well within GIFT_IN_WAIT, and the reward sound therefore comes
// after the panel has settled.
std::vector<engine::AnimationClip> GiftClips() {
    return {
        PromptBuild::Pose(std::string(UIGameComplete::ANIM_GIFT_RESET), {{0, 0, 0.3f}, {0.01f, 0, 0.3f}}),
        PromptBuild::Pose("CollectGiftIn",
                          {{0, 0, 0.3f, -10}, {0.15f, 1, 0.9f, -4}, {0.32f, 1, 1.12f, 3}, {0.5f, 1, 1, 0}})};
}

engine::Object& ThemeReward(engine::Object& slot, UIGameComplete& screen) {
    const Velquor::UITheme& t = ScreenBuild::Theme();
    engine::Object& panel = UIBuild::Panel(slot, "RewardTheme", "reward", t);
    auto& line = UIBuild::Add<Velquor::HBoxContainer>(panel, "Line");
    line.separation = 24;
    line.alignment = Velquor::BoxContainer::Align::Center;
    // The theme's table in a small portrait frame, as it will look behind the cards.
    engine::Object& frame = UIBuild::Node(line.GetObject(), "Thumb");
    Velquor::LayoutElement& size = UIBuild::Element(frame);
    // The extra 8 leaves a border of 4 on each side: the frame is 104 by 178 around a picture of
    // 96 by 170.
    size.minSize = {THUMB_WIDTH + 8, THUMB_HEIGHT + 8};
    size.fill = false;
    UIBuild::Face(frame, {engine::WHITE, {}, engine::Color{0, 0, 0, 60}, 4, 14, {}});
    engine::Object& picture = UIBuild::Node(frame, "Picture");
    engine::RectTransform& p = picture.Transform();
    // Anchor and pivot are both at the top centre, so the offset of -4 is the upper border, and
    // 178 - 4 - 170 leaves 4 below.
    p.anchorMin = p.anchorMax = {0.5f, 1};
    p.pivot = {0.5f, 1};
    p.anchoredPosition = {0, -4};
    p.sizeDelta = {THUMB_WIDTH, THUMB_HEIGHT};
    auto& art = picture.AddComponent<ArtPicture>();
    art.nominalSize = {THUMB_WIDTH, THUMB_HEIGHT};
    // Kept for SetReward, which gives the picture the background of the theme that was won.
    screen.rewardThemeImage = &art;
    auto& words = UIBuild::Add<Velquor::VBoxContainer>(line.GetObject(), "Words");
    words.alignment = Velquor::BoxContainer::Align::Center;
    words.separation = 8;
    UIBuild::Element(words.GetObject()).expand = true;
    PromptBuild::Picture(words.GetObject(), "Icon", "gift", 72);
    ScreenBuild::Label(words.GetObject(), "Title", "menu.getNewTheme", "reward_title");
    PromptBuild::Animate(panel, GiftClips());
    return panel;
}

engine::Object& StarReward(engine::Object& slot, UIGameComplete& screen) {
    engine::Object& panel = UIBuild::Panel(slot, "RewardStar", "reward", ScreenBuild::Theme());
    auto& line = UIBuild::Add<Velquor::HBoxContainer>(panel, "Line");
    line.separation = 20;
    line.alignment = Velquor::BoxContainer::Align::Center;
    PromptBuild::Picture(line.GetObject(), "Icon", "star", 96);
    auto& words = UIBuild::Add<Velquor::VBoxContainer>(line.GetObject(), "Words");
    words.separation = 2;
    UIBuild::Element(words.GetObject()).expand = true;
    ScreenBuild::Label(words.GetObject(), "Title", "complete.reward", "reward_title");
    // The "+ 5" is replaced by SetReward with the stars actually given.
    screen.rewardStarText = &PromptBuild::Value(words.GetObject(), "Count", "+ 5", "reward_big");
    PromptBuild::Animate(panel, GiftClips());
    return panel;
}

void Progress(engine::Object& content, UIGameComplete& screen) {
    const Velquor::UITheme& t = ScreenBuild::Theme();
    auto& block = UIBuild::Add<Velquor::VBoxContainer>(content, "Progress");
    block.separation = 6;
    // Left empty here; ShowProgressCaption writes the text and its language whenever the progress
    // changes.
    screen.progressCaption = &PromptBuild::Paragraph(block.GetObject(), "Caption", "", "result_caption");
    auto& line = UIBuild::Add<Velquor::HBoxContainer>(block.GetObject(), "Line");
    line.separation = 12;
    line.alignment = Velquor::BoxContainer::Align::Center;
    engine::Object& track = UIBuild::Node(line.GetObject(), "Track");
    Velquor::LayoutElement& size = UIBuild::Element(track);
    size.minSize = {0, 44};
    // The track takes the width that the gift picture beside it leaves, so its minimum width can
    // be 0.
    size.expand = true;
    size.fill = false;
    UIBuild::Face(track, t.GetPanel("bar_track"));
    // Made before the number, so the number is drawn over it. It gets no size here: SetProgressBar
    // lays it out through its anchors as a share of the track.
    engine::Object& fill = UIBuild::Node(track, "Fill");
    UIBuild::Face(fill, t.GetPanel("bar_fill"));
    engine::Text& number = PromptBuild::Value(track, "Text", "0/5", "counter_dark");
    number.alignment = engine::TextAlign::MiddleCenter;
    number.fontSize = 26;
    // Stretched over the whole track, so the number stays centred there however far the bar is
    // filled.
    number.GetObject().Transform().Stretch();
    PromptBuild::Picture(line.GetObject(), "Gift", "gift", 72);
    screen.progressBg = &track;
    screen.progressBar = &fill;
    screen.progressText = &number;
}

engine::Object& MakeScreen(engine::Scene& scene, engine::Object* parent) {
    engine::Object& root = PromptBuild::Root(scene, parent, UIGameComplete::TEMPLATE);
    auto& screen = root.AddComponent<UIGameComplete>();
    const Velquor::DialogFrame frame = PromptBuild::Frame(screen, "title.complete", false);
    engine::Object& content = *frame.content;
    // The content is a vertical box, so the rows below appear in the order in which they are
    // added, 22 apart.
    static_cast<Velquor::BoxContainer*>(content.GetComponent<Velquor::VBoxContainer>())->separation = 22;

    // The cards leave behind the panel.
    engine::Object& cards = UIBuild::Node(root, "CardsLeave");
    cards.Transform().Stretch();
    // The dialog frame already exists at this point, so the layer has to be moved to the first
    // place among its siblings to be drawn beneath it.
    cards.SetSiblingIndex(0);
    screen.cardsLeave = &cards.AddComponent<CardsLeave>();

    // Room above the tiles for the record ribbon.
    auto& statsSpace = UIBuild::Add<Velquor::MarginContainer>(content, "StatsSpace");
    statsSpace.margins = {0, 24, 0, 0};
    auto& stats = UIBuild::Add<Velquor::HBoxContainer>(statsSpace.GetObject(), "Stats");
    stats.separation = 14;
    screen.scoreText = &Tile(stats.GetObject(), "Score", "menu.score");
    screen.timeText = &Tile(stats.GetObject(), "Time", "menu.time");
    screen.stepText = &Tile(stats.GetObject(), "Moves", "menu.moves");
    // Finds the tile by the name given to Tile above; renaming one means renaming the other.
    screen.recordBadge = &RecordRibbon(*stats.GetObject().Find("Score"));

    auto& gains = UIBuild::Add<Velquor::HBoxContainer>(content, "Gains");
    gains.separation = 20;
    gains.alignment = Velquor::BoxContainer::Align::Center;
    Chip(gains.GetObject(), "Stars", "star", screen.starText, screen.addStarText);
    Chip(gains.GetObject(), "Coins", "coin", screen.coinText, screen.addCoinText);

    Progress(content, screen);

    // Both reward panels share this slot. As SetReward activates at most one of them, the other
    // takes no room.
    auto& slot = UIBuild::Add<Velquor::VBoxContainer>(content, "Reward");
    screen.rewardTheme = &ThemeReward(slot.GetObject(), screen);
    screen.rewardStar = &StarReward(slot.GetObject(), screen);
    screen.rewardTheme->SetActive(false);
    screen.rewardStar->SetActive(false);

    auto& buttons = UIBuild::Add<Velquor::HBoxContainer>(content, "Buttons");
    buttons.separation = 16;
    screen.starRewardVideoBtn = &PromptBuild::OneLine(ScreenBuild::RowButton(
        buttons.GetObject(), "StarVideo", "icon_video", "complete.bonusStar", "row_secondary"));
    // The same height as the main button, so the two line up in the row.
    UIBuild::Element(screen.starRewardVideoBtn->GetObject()).minSize = {240, 104};
    screen.newGameBtn = &ScreenBuild::TextButton(buttons.GetObject(), "NewGame", "menu.newGame", "primary");
    Velquor::LayoutElement& main = UIBuild::Element(screen.newGameBtn->GetObject());
    // The main button takes the rest of the row, and the full width while the star video button is
    // hidden.
    main.expand = true;
    main.minSize = {240, 104};
    // BeforeShow changes this label's key, since after a daily challenge the button leads back to
    // the calendar.
    screen.newGameText = screen.newGameBtn->GetObject().Find("Label")->GetComponent<engine::Text>();
    screen.starRewardVideoBtn->GetObject().SetActive(false);

    // The animator was put on the ribbon by RecordRibbon, so this must come after that call.
    engine::Animator& record = *screen.recordBadge->GetComponent<engine::Animator>();
    engine::Animator& newGame = PromptBuild::Animate(
        screen.newGameBtn->GetObject(),
        {PromptBuild::Pose(std::string(UIGameComplete::ANIM_BUTTON_RESET), {{0, 0, 0.7f}, {0.01f, 0, 0.7f}}),
         PromptBuild::Pose("ShowNewGameBtn", {{0, 0, 0.7f}, {0.12f, 1, 1.06f}, {0.28f, 1, 1}})});
    using A = UIGameComplete::Animation;
    // The first string is the name Play looks for and the last is the clip it runs. A reset uses
    // one string for both, while a trigger differs: OnTriggerShowNewGameBtn runs ShowNewGameBtn. A
    // misspelt clip name would not be noticed by Play's result, which reports only that the entry
    // was found.
    screen.gameCompleteAnimator = {
        A{std::string(UIGameComplete::ANIM_BUTTON_RESET), &newGame,
          std::string(UIGameComplete::ANIM_BUTTON_RESET)},
        A{std::string(UIGameComplete::TRIGGER_SHOW_NEW_GAME_BTN), &newGame, "ShowNewGameBtn"},
        A{std::string(UIGameComplete::ANIM_RECORD_RESET), &record,
          std::string(UIGameComplete::ANIM_RECORD_RESET)},
        A{std::string(UIGameComplete::TRIGGER_SHOW_NEW_RECORD), &record, "ShowNewRecord"},
    };
    // Both panels are entered under the same names. Play tries each and moves the active one, so
    // the sequence need not know which reward was given.
    for (engine::Object* panel : {screen.rewardTheme, screen.rewardStar}) {
        engine::Animator* gift = panel->GetComponent<engine::Animator>();
        screen.gameCompleteAnimator.push_back(A{std::string(UIGameComplete::ANIM_GIFT_RESET), gift,
                                                std::string(UIGameComplete::ANIM_GIFT_RESET)});
        screen.gameCompleteAnimator.push_back(
            A{std::string(UIGameComplete::TRIGGER_COLLECT_GIFT_IN), gift, "CollectGiftIn"});
    }
    // Comes after the button pointers are set: Bind skips a null button and does not try again on
    // a later call.
    screen.Bind();
    // The screen stays hidden until it is shown as a dialog, when BeforeShow fills in the real
    // values.
    root.SetActive(false);
    return root;
}

}  // namespace

void ScreenTemplates::RegisterGameComplete(engine::Templates& templates) {
    // The template is registered under the same constant that names the root object, so the two
    // cannot drift apart.
    ScreenTemplates::RegisterDialog(templates, UIGameComplete::TEMPLATE, &MakeScreen);
}

}  // namespace brimlow
