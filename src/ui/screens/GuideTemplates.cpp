// SPDX-License-Identifier: MIT
// The guides' templates: "UIGuide" teaches the game (the goal, building down, moving cards,
// empty columns, the stock, undo and hint, the magic wand, the keys) and "UIDailyGuide" the daily
// challenge (crowns, medals, which days can be played). Each page is a picture made of the
// game's own cards and icons on the felt, with a line of text below; arrows and dots page.
#include <array>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/framework/Containers.h"
#include "ui/framework/UIBuild.h"
#include "ui/screens/LocalizedText.h"
#include "ui/screens/PromptBuild.h"
#include "ui/screens/ScreenBuild.h"
#include "ui/screens/ScreenTemplates.h"
#include "ui/screens/UIGuide.h"

namespace brimlow {
namespace {

using Velquor::BoxContainer;
using Velquor::HBoxContainer;
using Velquor::UIBuild;
using Velquor::VBoxContainer;

// Builds the two guide dialogs from lists of pages. For each PageSpec, MakeGuide has Page set a
// felt above a text and calls the spec's draw function to fill the felt; after that it adds the
// arrows and one dot per page. UIGuide receives pages and dots in the same order, and Bind and
// SetPageActive run once both lists are complete. The draw functions keep no state and share small
// builders such as Box, Card, Glyph and Touch.
constexpr engine::Vec2 CARD{92, 129};
constexpr float ILLUSTRATION_HEIGHT = 330;
constexpr float TEXT_HEIGHT = 130;
// Cards of a column overlap, as on the table.
constexpr float CASCADE = -86;

// Card ids: suit blocks of 13 (clubs, hearts, spades, diamonds), value = id % 13 + 1.
constexpr int Id(int suitBlock, int value) {
    // Id(SPADES, 8) is 2 * 13 + 8 - 1 = 33. The value must be 1 to 13; a 14 would give the ace of
    // the next suit.
    return suitBlock * 13 + value - 1;
}
constexpr int CLUBS = 0, HEARTS = 1, SPADES = 2, DIAMONDS = 3;

// Makes a row or a column and sets it up through their common base class, so both kinds get the
// same spacing and centring. A negative separation makes the children overlap.
engine::Object& Box(engine::Object& parent, const char* name, bool vertical, float separation) {
    engine::Object& o = vertical ? UIBuild::Add<VBoxContainer>(parent, name).GetObject()
                                 : UIBuild::Add<HBoxContainer>(parent, name).GetObject();
    auto* box = o.GetComponent<BoxContainer>();
    box->separation = separation;
    box->alignment = BoxContainer::Align::Center;
    UIBuild::Element(o).fill = false;
    return o;
}

engine::Object& Card(engine::Object& parent, const char* name, int id, bool faceUp = true) {
    return PromptBuild::Card(parent, name, id, CARD, faceUp);
}

engine::Object& Glyph(engine::Object& parent, const char* name, const char* icon, float size,
                      const char* colour) {
    engine::Object& o = ScreenBuild::Icon(parent, name, icon, size, colour);
    UIBuild::Element(o).fill = false;
    return o;
}

engine::Object& Arrow(engine::Object& parent) {
    return Glyph(parent, "Arrow", "icon_chevron", 64, "knob");
}

// A finger pressing the object, at its lower right.
void Touch(engine::Object& target) {
    engine::Object& hand = ScreenBuild::Icon(target, "Touch", "icon_touch", 64, "knob");
    // Takes the hand out of the target's layout, so it lies over the card without pushing anything
    // aside and is placed by its anchors instead.
    UIBuild::Element(hand).ignoreLayout = true;
    engine::RectTransform& t = hand.Transform();
    // Anchored to the lower right corner; the offset then shifts the hand slightly inwards.
    t.anchorMin = t.anchorMax = {1, 0};
    t.sizeDelta = {64, 64};
    t.anchoredPosition = {-6, 4};
}

// An empty place on the table, as the table draws it.
engine::Object& Slot(engine::Object& parent, const char* name, const char* sprite) {
    engine::Object& o = UIBuild::Node(parent, name);
    Velquor::LayoutElement& e = UIBuild::Element(o);
    // The same size as a card, so that an empty place lines up with the cards beside it.
    e.minSize = CARD;
    e.fill = false;
    engine::Image& image = o.AddComponent<engine::Image>();
    image.sprite = UIBuild::Sprite(sprite);
    image.raycastTarget = false;
    return o;
}

// The first id lies at the top of the column and each later card covers part of the one before.
// 129 - 86 = 43 of a covered card shows, so three cards are 129 + 2 * 43 = 215 high.
engine::Object& Column(engine::Object& parent, const char* name, std::initializer_list<int> ids) {
    engine::Object& column = Box(parent, name, true, CASCADE);
    int i = 0;
    for (int id : ids) Card(column, ("Card" + std::to_string(i++)).c_str(), id);
    return column;
}

// A face of the theme with its content centred in it.
engine::Object& Plate(engine::Object& parent, std::string name, const char* style) {
    engine::Object& o = UIBuild::Node(parent, std::move(name));
    UIBuild::Face(o, ScreenBuild::Theme().GetPanel(style));
    o.AddComponent<Velquor::CenterContainer>();
    return o;
}

// The page: the picture on the felt, the text below it.
engine::Object& Page(engine::Object& pages, const char* name, const char* key) {
    auto& page = UIBuild::Add<VBoxContainer>(pages, name);
    page.separation = 18;
    engine::Object& felt = Plate(page.GetObject(), "Picture", "illustration");
    // Fixed minimum heights for the picture and the text keep the pages alike, so the arrows and
    // dots below need not move when the page changes.
    UIBuild::Element(felt).minSize = {0, ILLUSTRATION_HEIGHT};
    engine::Text& text = PromptBuild::Paragraph(page.GetObject(), "Text", key, "guide");
    UIBuild::Element(text.GetObject()).minSize = {0, TEXT_HEIGHT};
    // Returns the felt and not the page, since the felt is what a draw function fills; the page is
    // the felt's parent.
    return felt;
}

// ---- the game guide ----

void Goal(engine::Object& felt) {
    // Four foundations, each built up in its own suit.
    engine::Object& row = Box(felt, "Foundations", false, 16);
    // The four piles stand at different heights, from a finished one with its king to one with
    // just the ace.
    Card(row, "Clubs", Id(CLUBS, 13));
    Card(row, "Hearts", Id(HEARTS, 9));
    Card(row, "Spades", Id(SPADES, 4));
    Card(row, "Diamonds", Id(DIAMONDS, 1));
}

void BuildDown(engine::Object& felt) {
    // Down in alternating colours, and what does not go.
    engine::Object& row = Box(felt, "Examples", false, 48);
    // The taller example needs 215 for its cards, 10 for the gap and 56 for the tick: 281 of the
    // 330 the picture has.
    engine::Object& good = Box(row, "Good", true, 10);
    Column(good, "Cards", {Id(SPADES, 8), Id(HEARTS, 7), Id(CLUBS, 6)});
    Glyph(good, "Yes", "icon_check", 56, "knob");
    engine::Object& bad = Box(row, "Bad", true, 10);
    // Two black cards in a row, which breaks the alternation of colours.
    Column(bad, "Cards", {Id(SPADES, 8), Id(CLUBS, 7)});
    Glyph(bad, "No", "icon_close", 56, "knob");
}

void MoveCards(engine::Object& felt) {
    engine::Object& row = Box(felt, "Move", false, 20);
    // A red five going onto a black six, one lower and of the other colour.
    engine::Object& from = Card(row, "From", Id(HEARTS, 5));
    Touch(from);
    Arrow(row);
    Column(row, "To", {Id(SPADES, 6)});
}

void EmptyColumn(engine::Object& felt) {
    engine::Object& row = Box(felt, "King", false, 20);
    // The king stands for the rule that an empty column takes no other card first.
    engine::Object& king = Card(row, "King", Id(DIAMONDS, 13));
    Touch(king);
    Arrow(row);
    Slot(row, "Empty", "pile_outline");
}

void Stock(engine::Object& felt) {
    engine::Object& row = Box(felt, "Stock", false, 20);
    // Id 0 is the ace of clubs, but the card lies face down, so the choice does not show.
    engine::Object& stock = Card(row, "Stock", 0, false);
    Touch(stock);
    Arrow(row);
    // 92 - 58 = 34 of each covered card stays visible, so the three cards are 160 wide and the
    // last, the queen, lies on top.
    engine::Object& waste = Box(row, "Waste", false, -58);
    Card(waste, "Card0", Id(DIAMONDS, 3));
    Card(waste, "Card1", Id(CLUBS, 10));
    Card(waste, "Card2", Id(HEARTS, 12));
}

void UndoAndHint(engine::Object& felt) {
    engine::Object& row = Box(felt, "Buttons", false, 70);
    const std::array<std::pair<const char*, const char*>, 2> buttons{
        {{"icon_undo", "menu.undo"}, {"icon_hint", "menu.hint"}}};
    // The key names the button's box and is also the text key of its caption.
    for (const auto& [icon, key] : buttons) {
        engine::Object& button = Box(row, key, true, 8);
        engine::Object& round = Plate(button, "Round", "counter");
        // Replaces the plate's theme face with a dark one whose corner of 60 is half of the 120
        // side, which makes it round.
        UIBuild::Face(round, {engine::Color{0, 0, 0, 120}, {}, engine::Color{255, 255, 255, 36}, -2, 60, {}});
        Velquor::LayoutElement& e = UIBuild::Element(round);
        e.minSize = {120, 120};
        e.fill = false;
        Glyph(round, "Icon", icon, 72, "knob");
        engine::Text& caption = ScreenBuild::Label(button, "Caption", key, "bar_value", false);
        UIBuild::Element(caption.GetObject()).fill = false;
    }
}

void MagicWand(engine::Object& felt) {
    engine::Object& row = Box(felt, "Wand", false, 20);
    engine::Object& hidden = Card(row, "Hidden", 0, false);
    engine::Object& wand = PromptBuild::Picture(hidden, "Wand", "magic_wand", 88);
    // As with the hand in Touch, the wand lies over the card and takes no room in its layout.
    UIBuild::Element(wand).ignoreLayout = true;
    engine::RectTransform& w = wand.Transform();
    w.anchorMin = w.anchorMax = {0, 1};
    w.sizeDelta = {88, 88};
    w.anchoredPosition = {10, -6};
    Arrow(row);
    // Onto the ace of its suit.
    engine::Object& home = Box(row, "Home", false, -CARD.x + 24);
    Card(home, "Ace", Id(SPADES, 1));
    Card(home, "Two", Id(SPADES, 2));
}

// ---- the keys ----

constexpr float KEY_SIZE = 54;
constexpr float WORD_KEY_WIDTH = 92;
constexpr float KEY_TEXT_WIDTH = 270;

// A key as the keyboard shows it, on a light cap: its name, or the icon of an arrow.
struct KeyCap {
    // The name is for the object in the tree; the label is what is printed and also decides the
    // width. An icon, when given, is drawn instead of the label, and such caps leave the label
    // empty.
    const char* name;
    const char* label;
    const char* icon = nullptr;
};

// Labels of more than three characters get the wide cap: "Esc" stays at 54, "Space" takes 92, and
// the empty label of an arrow counts as short. The label is measured even when an icon is drawn,
// so it must not be null.
void Key(engine::Object& parent, const KeyCap& cap) {
    engine::Object& face = Plate(parent, cap.name, "tile");
    Velquor::LayoutElement& e = UIBuild::Element(face);
    // A cap with a word on it is wider, as on the keyboard, so that the word keeps a margin.
    e.minSize = {std::string_view(cap.label).size() > 3 ? WORD_KEY_WIDTH : KEY_SIZE, KEY_SIZE};
    e.fill = false;
    if (cap.icon != nullptr)
        Glyph(face, "Icon", cap.icon, 36, "text");
    else
        PromptBuild::Value(face, "Name", cap.label, "counter_dark").fontSize = 24;
}

// The keys of a page in two columns: the keys at the right of the first, what they do in the second.
engine::Object& KeyTable(engine::Object& felt, float separation) {
    auto& grid = UIBuild::Add<Velquor::GridContainer>(felt, "Keys");
    grid.columns = 2;
    grid.hSeparation = 18;
    grid.vSeparation = separation;
    UIBuild::Element(grid.GetObject()).fill = false;
    return grid.GetObject();
}

// Adds exactly two children to the table, the caps and then their text, which fills one row of its
// two columns. A third child would push all later rows out of step.
void KeyLine(engine::Object& table, const char* name, std::initializer_list<KeyCap> caps, const char* key) {
    auto& keys = UIBuild::Add<HBoxContainer>(table, name);
    keys.separation = 6;
    // Moves the caps to the right of their column, next to the text that explains them.
    keys.alignment = BoxContainer::Align::End;
    for (const KeyCap& cap : caps) Key(keys.GetObject(), cap);
    engine::Text& text = ScreenBuild::Label(table, std::string(name) + "Text", key, "bar_value", false);
    text.alignment = engine::TextAlign::MiddleLeft;
    UIBuild::Element(text.GetObject()).minSize = {KEY_TEXT_WIDTH, 0};
    // A long translation shrinks to its column.
    LocalizedText& localized = ScreenBuild::Localized(text);
    localized.fitWidth = KEY_TEXT_WIDTH;
    // Runs after fitWidth is set, so that the limit applies to the text already in the label.
    localized.Apply();
}

// The arrow caps make the widest row, 4 * 54 + 3 * 6 = 234. Four rows with gaps of 14 are 4 * 54 +
// 3 * 14 = 258 high, within the picture's 330.
void PlayKeys(engine::Object& felt) {
    engine::Object& list = KeyTable(felt, 14);
    KeyLine(list, "Move",
            {{"Left", "", "icon_chevron_left"},
             {"Up", "", "icon_arrow_up"},
             {"Down", "", "icon_arrow"},
             {"Right", "", "icon_chevron"}},
            "guide.keyMove");
    KeyLine(list, "Pick", {{"Space", "Space"}, {"Enter", "Enter"}}, "guide.keyPick");
    KeyLine(list, "Send", {{"Period", "."}}, "guide.keySend");
    KeyLine(list, "Cancel", {{"Escape", "Esc"}}, "guide.keyCancel");
}

void ShortcutKeys(engine::Object& felt) {
    // Five rows need the smaller gap: 5 * 54 + 4 * 8 = 302, where gaps of 14 would make 326 and
    // nearly fill the 330.
    engine::Object& list = KeyTable(felt, 8);
    KeyLine(list, "Undo", {{"CtrlZ", "Ctrl+Z"}}, "menu.undo");
    KeyLine(list, "Hint", {{"H", "H"}}, "menu.hint");
    KeyLine(list, "NewGame", {{"N", "N"}}, "menu.newGame");
    KeyLine(list, "FullScreen", {{"F11", "F11"}}, "guide.keyFull");
    KeyLine(list, "Dialog", {{"Tab", "Tab"}}, "guide.keyDialog");
}

// ---- the daily guide ----

// One day of the calendar: its number, and the crown once won.
engine::Object& Day(engine::Object& row, int day, bool crowned, const char* look) {
    engine::Object& cell = Plate(row, "Day" + std::to_string(day), look);
    Velquor::LayoutElement& e = UIBuild::Element(cell);
    e.minSize = {68, 86};
    e.fill = false;
    // The negative separation pulls the number up under the crown; without a crown the number is
    // the one child and stands in the middle.
    engine::Object& column = Box(cell, "Column", true, -6);
    if (crowned) PromptBuild::Picture(column, "Crown", "crown", 36);
    PromptBuild::Value(column, "Number", std::to_string(day), crowned ? "stat_head" : "counter_dark");
    return cell;
}

void Crowns(engine::Object& felt) {
    engine::Object& week = Box(felt, "Week", false, 8);
    // Seven days of 68 with six gaps of 8 make the row 524 wide. Four of them are crowned, with
    // gaps between, as in a week played now and then.
    for (int day = 1; day <= 7; ++day) Day(week, day, day == 2 || day == 3 || day == 5 || day == 6, "tile");
}

void Medals(engine::Object& felt) {
    engine::Object& row = Box(felt, "Medals", false, 44);
    // Crowns needed and medal colour, from bronze to gold; 31 is each day of the longest months.
    const std::array<std::pair<int, engine::Color>, 3> medals{
        {{10, {205, 127, 50, 255}}, {20, {192, 198, 206, 255}}, {31, {245, 184, 41, 255}}}};
    for (const auto& [days, colour] : medals) {
        engine::Object& medal = Box(row, ("Medal" + std::to_string(days)).c_str(), true, 4);
        UIBuild::Element(UIBuild::Icon(medal, "Icon", "icon_medal", 108, colour).GetObject()).fill = false;
        engine::Object& count = Box(medal, "Count", false, 6);
        PromptBuild::Picture(count, "Crown", "crown", 40);
        engine::Text& number = PromptBuild::Value(count, "Days", "× " + std::to_string(days), "bar_value");
        number.fontSize = 32;
    }
}

void PlayableDays(engine::Object& felt) {
    // Two weeks of this month with today the 15th: the days up to today can be played.
    engine::Object& weeks = Box(felt, "Weeks", true, 8);
    constexpr int TODAY = 15;
    // Each number is the first day of a row: 8 to 14, then 15 to 21. Today therefore opens the
    // second row, and the six days after it are dimmed.
    for (int first : {8, 15}) {
        engine::Object& week = Box(weeks, ("Week" + std::to_string(first)).c_str(), false, 8);
        for (int day = first; day < first + 7; ++day) {
            // Today is marked by a different plate, and the 9th and 12th are shown as already won.
            engine::Object& cell =
                Day(week, day, day == 9 || day == 12, day == TODAY ? "language_selected" : "tile");
            if (day > TODAY) cell.alpha = 0.35f;
        }
    }
}

// ---- the dialogs ----

using Illustration = void (*)(engine::Object&);

// One page of a guide: the key of its text, and the function that fills its felt. The function is
// a plain pointer and gets nothing but the felt, so a picture cannot depend on the dialog or the
// game.
struct PageSpec {
    const char* key;
    Illustration draw;
};

// Serves both guides, which differ in name, title, pages and devTaps. The frame has to come first,
// as the pages and the navigation go into its content.
engine::Object& MakeGuide(engine::Scene& scene, engine::Object* parent, std::string_view name,
                          const char* titleKey, std::initializer_list<PageSpec> specs, bool devTaps) {
    engine::Object& root = PromptBuild::Root(scene, parent, name);
    auto& dialog = root.AddComponent<UIGuide>();
    const Velquor::DialogFrame frame = PromptBuild::Frame(dialog, titleKey, true);
    dialog.closeBtn = frame.close;
    // Turns the title's parent into a button that UIGuide reaches through titleTap. It must be a
    // raycast target to receive the taps.
    if (devTaps) {
        engine::Object& header = *frame.title->GetObject().Parent();
        header.raycastTarget = true;
        dialog.titleTap = &header.AddComponent<engine::Button>();
    }
    auto& pages = UIBuild::Add<VBoxContainer>(*frame.content, "Pages");
    int index = 0;
    for (const PageSpec& spec : specs) {
        // Objects are numbered from 1 by their place in the list, not by their key: "guide.page5"
        // is third in the game guide and becomes Page3.
        engine::Object& felt = Page(pages.GetObject(), ("Page" + std::to_string(++index)).c_str(), spec.key);
        spec.draw(felt);
        // The felt's parent is the whole page, so hiding it hides the picture and the text
        // together.
        dialog.pages.push_back(felt.Parent());
    }

    auto& nav = UIBuild::Add<HBoxContainer>(*frame.content, "Nav");
    nav.separation = 16;
    const Velquor::UITheme& t = ScreenBuild::Theme();
    dialog.preBtn = &UIBuild::IconButton(nav.GetObject(), "Previous", "icon_chevron_left", "icon", t);
    engine::Object& dots = Box(nav.GetObject(), "Dots", false, 14);
    // The dots take the width between the arrows, which keeps the arrows at the edges and the dots
    // centred.
    UIBuild::Element(dots).expand = true;
    // Counts the pages just collected, so the two lists have the same length and an index fits
    // both.
    for (std::size_t i = 0; i < dialog.pages.size(); ++i) {
        engine::Object& dot = UIBuild::Node(dots, "Dot" + std::to_string(i + 1));
        Velquor::LayoutElement& e = UIBuild::Element(dot);
        e.minSize = {18, 18};
        e.fill = false;
        // A corner of 9 on a side of 18 makes the dot round.
        UIBuild::Face(dot, {t.GetColor("header"), {}, {}, 0, 9, {}});
        dialog.dots.push_back(&dot);
    }
    dialog.nextBtn = &UIBuild::IconButton(nav.GetObject(), "Next", "icon_chevron", "icon", t);
    // Comes after the buttons, pages and dots are all stored, because the component works from
    // those members.
    dialog.Bind();
    // Pages count from 0 here, so this shows the object named Page1.
    dialog.SetPageActive(0);
    root.SetActive(false);
    return root;
}

// The order of this list is the order in which pages are shown; the numbers in the keys do not
// decide it. The last argument adds the button on the title bar.
engine::Object& MakeGameGuide(engine::Scene& scene, engine::Object* parent) {
    return MakeGuide(scene, parent, UIGuide::TEMPLATE, "title.guide",
                     {{"guide.page1", &Goal},
                      {"guide.page2", &BuildDown},
                      {"guide.page5", &MoveCards},
                      {"guide.page3", &EmptyColumn},
                      {"guide.page4", &Stock},
                      {"guide.page6", &UndoAndHint},
                      {"guide.page7", &MagicWand},
                      {"guide.keys1", &PlayKeys},
                      {"guide.keys2", &ShortcutKeys}},
                     true);
}

// Passes false for devTaps, so its header stays without a button and titleTap is not assigned.
engine::Object& MakeDailyGuide(engine::Scene& scene, engine::Object* parent) {
    return MakeGuide(scene, parent, UIGuide::DAILY_TEMPLATE, "title.daily",
                     {{"daily.guide1", &Crowns}, {"daily.guide2", &Medals}, {"daily.guide3", &PlayableDays}},
                     false);
}

}  // namespace

// Both names lead to the same UIGuide component; the builder behind each name decides which pages
// it holds.
void ScreenTemplates::RegisterGuides(engine::Templates& templates) {
    ScreenTemplates::RegisterDialog(templates, UIGuide::TEMPLATE, &MakeGameGuide);
    ScreenTemplates::RegisterDialog(templates, UIGuide::DAILY_TEMPLATE, &MakeDailyGuide);
}

}  // namespace brimlow
