// SPDX-License-Identifier: MIT
// The theme screen's templates: "Prefabs/UITheme" (the screen), its items "Prefabs/UIThemeItem",
// "Prefabs/ItemThemeCardback" and "Prefabs/ItemThemeCardfront", the tips "Prefabs/UIThemeTip"
// and "Prefabs/UICardLockTip", and "Prefabs/UIThemeNew" (a theme just won).
#include <fmt/format.h>

#include <cmath>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "ui/framework/Containers.h"
#include "ui/framework/SlicedImage.h"
#include "ui/framework/UIBuild.h"
#include "ui/screens/LocalizedText.h"
#include "ui/screens/ScreenBuild.h"
#include "ui/screens/ScreenPage.h"
#include "ui/screens/ScreenTemplates.h"
#include "ui/screens/TipBuild.h"
#include "ui/screens/UICardLockTip.h"
#include "ui/screens/UICardbackItem.h"
#include "ui/screens/UICardfrontItem.h"
#include "ui/screens/UITheme.h"
#include "ui/screens/UIThemeAdapter.h"
#include "ui/screens/UIThemeItem.h"
#include "ui/screens/UIThemeNew.h"
#include "ui/screens/UIThemeTip.h"
#include "view/ArtPicture.h"
#include "view/CardItem.h"
#include "view/ResourcesTools.h"
#include "view/TableBackground.h"

namespace brimlow {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using Velquor::UIBuild;

// Builds the theme screen, its three kinds of items and its small dialogs in code, as factories
// that the registration at the end stores by name. Each factory creates a root object, adds the
// component that runs it and fills that component's pointers with the parts it builds, so a
// changed hierarchy must keep those pointers right. The helpers often return an inner object, and
// callers climb back with Parent() to the layer they show or hide. Creation order is also drawing
// order: what is added later lies on top.
constexpr float PAGE_MARGIN = 16;
// The width left for items: 720 less the page margin on both sides and less the 8 that Page puts
// left and right of its grid, so 720 - 32 - 16 = 672. A change to the margins in Page has to be
// made here too.
constexpr float GRID_WIDTH = 720 - 2 * PAGE_MARGIN - 2 * 8;
const Vec2 THEME_ITEM{200, 352};
const Vec2 CARDBACK_ITEM{150, 214};
// As wide as the whole grid, because card fronts are listed in a single column.
const Vec2 CARDFRONT_ITEM{GRID_WIDTH, 230};
const Color VEIL{10, 20, 16, 150};
const Color PILL{0, 0, 0, 170};

const Velquor::UITheme& Theme() {
    return ScreenBuild::Theme();
}

void RoundFace(Object& o, Color top, std::optional<Color> bottom, std::optional<Color> lip, float corner) {
    UIBuild::Face(o, {top, bottom, lip, 5, corner, {}});
}

// A picture of the UI atlas at a fixed size, centred where its anchors put it.
engine::Image& Sprite(Object& parent, const char* name, std::string_view sprite, Vec2 size, Color colour) {
    Object& o = UIBuild::Node(parent, name);
    o.Transform().sizeDelta = size;
    engine::Image& image = o.AddComponent<engine::Image>();
    image.sprite = UIBuild::Sprite(sprite);
    image.preserveAspect = true;
    // The picture takes no pointer events, so a tap on it reaches the object that handles the
    // press.
    image.raycastTarget = false;
    image.color = colour;
    return image;
}

// A pill with a currency's picture and an amount.
engine::Text& Price(Object& parent, std::string_view currency, float height) {
    auto& pill = UIBuild::Add<Velquor::HBoxContainer>(parent, "Price");
    pill.separation = 6;
    // A corner of half the height rounds the ends fully: a pill 48 high gets a corner of 24.
    RoundFace(pill.GetObject(), PILL, {}, {}, height / 2);
    UIBuild::Element(pill.GetObject()).minSize = {0, height};
    UIBuild::Element(pill.GetObject()).fill = false;
    // An empty node that only takes up room: its 4 and the separation of 6 keep the picture 10
    // from the left end, and the node at the other end gives 8 + 6 = 14 after the amount.
    UIBuild::Element(UIBuild::Node(pill.GetObject(), "Start")).minSize = {4, 0};
    UIBuild::Icon(pill.GetObject(), "Currency", currency, height - 10, engine::WHITE);
    engine::Text& amount = UIBuild::Label(pill.GetObject(), "Amount", "0", "counter", false, Theme());
    // Scales with the pill, as the picture does: at a height of 48 the text is 29.76 and the
    // picture 38.
    amount.fontSize = height * 0.62f;
    UIBuild::Element(UIBuild::Node(pill.GetObject(), "End")).minSize = {8, 0};
    return amount;
}

// The lock over an item: a veil, a lock and, under it, what opens it.
Object& Lock(Object& item, const char* name, float inset, float corner) {
    // The inset keeps the veil off the item's border, and callers choose the corner to match the
    // face beneath it.
    Object& lock = ScreenBuild::Layer(item, name, inset);
    RoundFace(lock, VEIL, {}, {}, corner);
    auto& column = UIBuild::Add<Velquor::VBoxContainer>(lock, "Column");
    column.GetObject().Transform().Stretch();
    column.alignment = Velquor::BoxContainer::Align::Center;
    column.separation = 10;
    // The comparison goes through std::string so that it compares characters and not pointers. The
    // exact name "LockDeal" selects the trophy and any other name the padlock, so renaming that
    // layer changes its picture.
    Object& icon =
        UIBuild::Icon(column.GetObject(), "Icon",
                      name == std::string("LockDeal") ? "icon_trophy" : "icon_lock", 56, engine::WHITE)
            .GetObject();
    UIBuild::Element(icon).fill = false;
    // Returns the column, so callers can append a price or a caption under the icon; the lock
    // layer itself is the column's parent.
    return column.GetObject();
}

// The selection: a glowing frame around the item and a check at its corner.
Object& Selection(Object& item, float outset) {
    // A negative inset makes the layer larger than the item, by the outset on each side.
    Object& frame = ScreenBuild::Layer(item, "Selected", -outset);
    auto& glow = frame.AddComponent<Velquor::SlicedImage>();
    glow.sprite = UIBuild::Sprite("highlight_frame");
    glow.border = 30;
    glow.cornerSize = 30;
    Object& check = UIBuild::Node(frame, "Check");
    check.Transform().SetAnchors({1, 0}, {1, 0});
    check.Transform().sizeDelta = {48, 48};
    // Counted from the frame's lower right corner. With an outset of 8 this is {-30, 30}, which
    // puts the check's centre 22 inside the item's own corner; being 48 wide, the check reaches 2
    // past the item's edges.
    check.Transform().anchoredPosition = {-outset - 22, outset + 22};
    RoundFace(check, Theme().GetColor("accent"), Theme().GetColor("accent_bottom"), Color{255, 255, 255, 255},
              24);
    Sprite(check, "Icon", "icon_check", {34, 34}, engine::WHITE);
    // Hidden from the start, so a new item looks unselected until its selectedGo is switched on.
    frame.SetActive(false);
    return frame;
}

// The common base of the items. The root accepts the pointer for the button added to it, and its
// size is also given as a minimum so that the grid reserves a full cell.
Object& ItemRoot(engine::Scene& scene, Object* parent, const char* name, Vec2 size) {
    Object& root = scene.CreateObject(name, parent);
    root.Transform().sizeDelta = size;
    root.raycastTarget = true;
    UIBuild::Element(root).minSize = size;
    return root;
}

Object& MakeThemeItem(engine::Scene& scene, Object* parent) {
    Object& root = ItemRoot(scene, parent, "UIThemeItem", THEME_ITEM);
    auto& item = root.AddComponent<UIThemeItem>();
    item.button = &root.AddComponent<engine::Button>();
    Object& frame = ScreenBuild::Layer(root, "Frame", 0);
    RoundFace(frame, engine::WHITE, {}, Color{0, 0, 0, 90}, 18);
    Object& picture = UIBuild::Node(frame, "Picture");
    picture.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    item.bgImage = &picture.AddComponent<ArtPicture>();
    // 12 less than the item each way, 188 x 340, which leaves a white border of 6 around the
    // centred picture. The locks below use the same inset of 6, and their corner of 12 is the
    // frame's 18 less that inset.
    item.bgImage->nominalSize = {THEME_ITEM.x - 12, THEME_ITEM.y - 12};

    Object& star = Lock(root, "LockStar", 6, 12);
    item.textStarCost = &Price(star, "star", 48);
    // Lock returned the column inside the lock, so its parent is the layer to switch, veil
    // included.
    item.lockStarGo = star.Parent();
    Object& deal = Lock(root, "LockDeal", 6, 12);
    engine::Text& how = ScreenBuild::Label(deal, "Caption", "theme.winUnlock", "toast");
    how.fontSize = 22;
    how.bold = true;
    item.lockDealGo = deal.Parent();
    item.selectedGo = &Selection(root, 8);
    item.newTipGo = &ScreenBuild::Badge(root, 30);
    // Both locks start hidden, since the factory does not know which theme the item will show.
    item.lockStarGo->SetActive(false);
    item.lockDealGo->SetActive(false);
    return root;
}

// Serves both card style items through their common base: it fills priceText and lockGo and leaves
// the lock hidden. It must be called after the item's pictures are added to the same object, or
// the veil would lie beneath them.
void CardLock(UICardStyleItem& item, Object& over) {
    Object& column = Lock(over, "Lock", 0, 12);
    item.priceText = &Price(column, "coin", 42);
    item.lockGo = column.Parent();
    item.lockGo->SetActive(false);
}

Object& MakeCardbackItem(engine::Scene& scene, Object* parent) {
    Object& root = ItemRoot(scene, parent, "ItemThemeCardback", CARDBACK_ITEM);
    auto& item = root.AddComponent<UICardbackItem>();
    item.button = &root.AddComponent<engine::Button>();
    // An inset of 4 leaves 142 x 206 of the 150 x 214 item for the card's picture.
    Object& card = ScreenBuild::Layer(root, "Card", 4);
    item.image = &card.AddComponent<engine::Image>();
    item.image->preserveAspect = true;
    item.image->raycastTarget = false;
    CardLock(item, card);
    item.selectedGo = &Selection(root, 6);
    return root;
}

// A fan of five cards of the style, the king of hearts (its preview) in the middle, on top.
Object& Fan(Object& parent, int style) {
    // The formatted string is a temporary that lives until the end of this statement, which is
    // long enough for the call but not for keeping the pointer.
    Object& fan = ScreenBuild::Layer(parent, fmt::format("Style{}", style).c_str(), 0);
    constexpr int CARDS = 5;
    struct Card {
        // Suits count from 1 as clubs, hearts, spades, diamonds; values run from 1 for the ace to
        // 11, 12 and 13 for jack, queen and king.
        int suit, value;
    };
    // Ace and king of spades, king of hearts, queen of diamonds, jack of clubs.
    constexpr Card FAN[CARDS] = {{3, 1}, {3, 13}, {2, 13}, {4, 12}, {1, 11}};
    // The cards are created from left to right, and the step after the loop relies on that order
    // to find the middle card at index 2.
    for (int i = 0; i < CARDS; ++i) {
        const std::string name = CardItem::CardFrontSpriteName(style, FAN[i].suit, FAN[i].value);
        Object& o = UIBuild::Node(fan, name);
        // The distance from the middle card, from -2 to 2; the division is an integer one, 5 / 2 =
        // 2.
        const float offset = static_cast<float>(i - CARDS / 2);
        o.Transform().sizeDelta = {120, 168};
        // The centres lie at x -224, -112, 0, 112 and 224, and the outer cards sink by 8 and 16 to
        // form the arc. Neighbours overlap by 8, as a card is 120 wide and the step is 112.
        o.Transform().anchoredPosition = {offset * 112, -std::abs(offset) * 8};
        // Turns the cards by 10, 5, 0, -5 and -10 from left to right.
        o.Transform().localRotation = -offset * 5;
        engine::Image& image = o.AddComponent<engine::Image>();
        image.sprite = ResourcesTools::LoadCardFrontStyle(style, name);
        image.preserveAspect = true;
        image.raycastTarget = false;
    }
    // The middle card drawn last.
    fan.Children()[CARDS / 2]->SetAsLastSibling();
    return fan;
}

Object& MakeCardfrontItem(engine::Scene& scene, Object* parent) {
    Object& root = ItemRoot(scene, parent, "ItemThemeCardfront", CARDFRONT_ITEM);
    auto& item = root.AddComponent<UICardfrontItem>();
    item.button = &root.AddComponent<engine::Button>();
    Object& felt = ScreenBuild::Layer(root, "Felt", 0);
    RoundFace(felt, Theme().GetColor("header"), Color{20, 84, 52, 255}, Color{0, 0, 0, 90}, 18);
    // The three fans cover the same area of the felt, and the fan of style n is found at index n -
    // 1 of cardfronts.
    for (int style = 1; style <= 3; ++style) item.cardfronts.push_back(&Fan(felt, style));
    CardLock(item, felt);
    item.selectedGo = &Selection(root, 8);
    return root;
}

// --- the screen ---

Object& Counter(Object& parent, const char* name, std::string_view icon, engine::Text*& amount) {
    Object& pill = UIBuild::Panel(parent, name, "counter", Theme());
    UIBuild::Element(pill).fill = false;
    auto& line = UIBuild::Add<Velquor::HBoxContainer>(pill, "Line");
    line.separation = 8;
    UIBuild::Icon(line.GetObject(), "Icon", icon, 40, engine::WHITE);
    // Writes straight into the caller's pointer, so the screen's field is set by the time the pill
    // is returned.
    amount = &UIBuild::Label(line.GetObject(), "Amount", "0", "counter", false, Theme());
    // A minimum width keeps the pill from changing size while the amount is short.
    UIBuild::Element(amount->GetObject()).minSize = {52, 0};
    return pill;
}

engine::Toggle& Tab(Object& tabs, const char* name, const char* key) {
    const Velquor::UITheme& t = Theme();
    Object& tab = UIBuild::Node(tabs, name);
    tab.raycastTarget = true;
    UIBuild::Element(tab).minSize = {0, 88};
    UIBuild::Element(tab).expand = true;
    RoundFace(tab, t.GetColor("secondary"), t.GetColor("secondary_bottom"), t.GetColor("secondary_lip"), 24);
    // The lit face covers the plain one and is added before the label, so the text stays readable
    // in both states.
    Object& on = ScreenBuild::Layer(tab, "On", 0);
    RoundFace(on, t.GetColor("accent"), t.GetColor("accent_bottom"), t.GetColor("accent_lip"), 24);
    engine::Text& label = ScreenBuild::Label(tab, "Label", key, "body_centre", false);
    label.GetObject().Transform().Stretch();
    label.fontSize = 28;
    label.bold = true;
    // A third of the row less its two gaps of 10, and 16 less for the sides: (672 - 20) / 3 - 16,
    // about 201. The 20 must follow the separation set on the tabs' row.
    ScreenBuild::Localized(label).fitWidth = (GRID_WIDTH - 20) / 3 - 16;
    ScreenBuild::Localized(label).minFontSize = 18;
    // Applied after both limits are set, so that the current text is fitted with them.
    ScreenBuild::Localized(label).Apply();
    engine::Toggle& toggle = tab.AddComponent<engine::Toggle>();
    toggle.graphic = &on;
    // Every tab starts unlit; turning a toggle on is left to the screen.
    on.SetActive(false);
    return toggle;
}

// A scrolled page of items: the viewport, its content and the grid the items go in.
Object& Page(Object& pages, const char* name, int columns, float hSeparation) {
    Object& viewport = ScreenBuild::Layer(pages, name, 0);
    auto& scroll = viewport.AddComponent<engine::ScrollView>();
    auto& content = UIBuild::Add<Velquor::MarginContainer>(viewport, "Content");
    content.margins = {8, 14, 8, 20};
    engine::RectTransform& t = content.GetObject().Transform();
    // Anchored along the viewport's top edge with the pivot at its own top, the content spans the
    // width and grows downwards as items are added.
    t.SetAnchors({0, 1}, {1, 1});
    t.pivot = {0.5f, 1};
    t.sizeDelta = {0, 0};
    scroll.content = &content.GetObject();
    auto& grid = UIBuild::Add<Velquor::GridContainer>(content.GetObject(), "Grid");
    grid.columns = columns;
    grid.hSeparation = hSeparation;
    grid.vSeparation = 28;
    // Pages start hidden, because all three occupy the same area.
    viewport.SetActive(false);
    // The grid lies two levels below the viewport, and MakeTheme climbs exactly those two levels
    // to reach the page, so another container in between would break it.
    return grid.GetObject();
}

Object& MakeTheme(engine::Scene& scene, Object* parent) {
    Object& root = scene.CreateObject(std::string(UITheme::TEMPLATE), parent);
    root.Transform().Stretch();
    auto& screen = root.AddComponent<UITheme>();

    // Behind the page: the chosen background, darkened, so the player sees the choice.
    Object& content = ScreenBuild::Layer(root, "Content", 0);
    Object& center = ScreenBuild::Layer(content, "Center", 0);
    Object& picture = UIBuild::Node(center, "ImgBg");
    Object& cover = ScreenBuild::Layer(picture, "Picture", 0);
    screen.preview = &cover.AddComponent<TableBackground>();
    // Detaches the preview from the theme in use, as it has to show a choice that may not be
    // applied yet.
    screen.preview->followTheme = false;
    // Added after the picture's layer, so that it darkens the picture, and before the page, which
    // stays bright.
    ScreenBuild::Layer(content, "Veil", 0).AddComponent<engine::Image>().color = VEIL;
    screen.adapter = &root.AddComponent<UIThemeAdapter>();

    const ScreenPage page = ScreenPage::Build(screen, "title.theme", PAGE_MARGIN);
    // The felt shows only where the picture leaves it.
    screen.closeBtn = page.close;
    page.title->alignment = engine::TextAlign::MiddleLeft;
    // Limits the title so that a long translation leaves room for the two counters in the same
    // bar.
    ScreenBuild::Localized(*page.title).fitWidth = 300;
    ScreenBuild::Localized(*page.title).Apply();
    page.barEnd->GetComponent<Velquor::HBoxContainer>()->separation = 10;
    Counter(*page.barEnd, "Stars", "star", screen.starText);
    Counter(*page.barEnd, "Coins", "coin", screen.coinText);

    auto& tabs = UIBuild::Add<Velquor::HBoxContainer>(*page.body, "Tabs");
    tabs.separation = 10;
    screen.bgBtn = &Tab(tabs.GetObject(), "Backgrounds", "theme.background");
    screen.cardfrontBtn = &Tab(tabs.GetObject(), "CardFronts", "theme.cardfront");
    screen.cardbackBtn = &Tab(tabs.GetObject(), "CardBacks", "theme.cardback");

    Object& pages = UIBuild::Node(*page.body, "Pages");
    UIBuild::Element(pages).expand = true;
    // Three items leave two gaps: (672 - 600) / 2 = 36, so the columns fill the grid's width
    // exactly.
    screen.itemParent = &Page(pages, "Backgrounds", 3, (GRID_WIDTH - 3 * THEME_ITEM.x) / 2);
    screen.itemCardfrontParent = &Page(pages, "CardFronts", 1, 0);
    // Four card backs leave three gaps: (672 - 600) / 3 = 24.
    screen.itemCardbackParent = &Page(pages, "CardBacks", 4, (GRID_WIDTH - 4 * CARDBACK_ITEM.x) / 3);
    // Collects the viewports, not the grids, in the order of the tab buttons: backgrounds, card
    // fronts, card backs.
    for (Object* grid : {screen.itemParent, screen.itemCardfrontParent, screen.itemCardbackParent})
        screen.tabs.push_back(grid->Parent()->Parent());

    auto& ok = UIBuild::Add<Velquor::CenterContainer>(*page.body, "OkArea");
    screen.okBtn = &ScreenBuild::TextButton(ok.GetObject(), "Ok", "menu.ok", "primary");
    UIBuild::Element(screen.okBtn->GetObject()).minSize = {420, 100};
    // The finished screen is returned inactive, so creating it does not yet put it on view.
    root.SetActive(false);
    return root;
}

// --- the small dialogs ---

template <class Tip>
Object& MakeTip(engine::Scene& scene, Object* parent, const char* message) {
    // Tip has to provide TEMPLATE and derive from UITipDialog, which TipBuild fills; the two tips
    // differ here only in type and message.
    Object& root = scene.CreateObject(std::string(Tip::TEMPLATE), parent);
    root.Transform().Stretch();
    TipBuild::Build(root.AddComponent<Tip>(), "themetip.title", "icon_lock", Theme().GetColor("header"),
                    message, "menu.ok");
    root.SetActive(false);
    return root;
}

Object& MakeThemeNew(engine::Scene& scene, Object* parent) {
    Object& root = scene.CreateObject(std::string(UIThemeNew::TEMPLATE), parent);
    root.Transform().Stretch();
    auto& dialog = root.AddComponent<UIThemeNew>();
    const Velquor::DialogFrame frame = ScreenBuild::Frame(dialog, "themenew.title", true);
    dialog.closeBtn = frame.close;
    auto& centre = UIBuild::Add<Velquor::CenterContainer>(*frame.content, "Preview");
    Object& border = UIBuild::Node(centre.GetObject(), "Frame");
    UIBuild::Element(border).minSize = {270, 470};
    RoundFace(border, engine::WHITE, {}, Color{0, 0, 0, 70}, 20);
    Object& picture = UIBuild::Node(border, "Picture");
    picture.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    dialog.bgImage = &picture.AddComponent<ArtPicture>();
    // 14 less than the frame each way, so a white border of 7 shows around the picture.
    dialog.bgImage->nominalSize = {256, 456};
    auto& buttons = UIBuild::Add<Velquor::HBoxContainer>(*frame.content, "Buttons");
    buttons.separation = Theme().GetConstant("spacing");
    dialog.nextBtn = &ScreenBuild::TextButton(buttons.GetObject(), "Later", "themenew.later", "secondary");
    dialog.applyBtn = &ScreenBuild::TextButton(buttons.GetObject(), "Apply", "themenew.apply", "primary");
    // Both buttons expand, so they share the width of the row.
    for (engine::Button* b : {dialog.nextBtn, dialog.applyBtn})
        UIBuild::Element(b->GetObject()).expand = true;
    // Called once the close, later and apply buttons are all assigned.
    dialog.Bind();
    root.SetActive(false);
    return root;
}

}  // namespace

// The dialogs are registered under the common prefix plus their name, while the items' TEMPLATE is
// passed on unchanged and so must already be the complete path.
void ScreenTemplates::RegisterThemeScreen(engine::Templates& templates) {
    ScreenTemplates::RegisterDialog(templates, UITheme::TEMPLATE, &MakeTheme);
    ScreenTemplates::RegisterDialog(templates, UIThemeNew::TEMPLATE, &MakeThemeNew);
    // The lambda fits MakeTip to the factory's two parameters by fixing the tip's type and message
    // key.
    ScreenTemplates::RegisterDialog(templates, UIThemeTip::TEMPLATE,
                                    [](engine::Scene& scene, Object* parent) -> Object& {
                                        return MakeTip<UIThemeTip>(scene, parent, "themetip.content");
                                    });
    ScreenTemplates::RegisterDialog(templates, UICardLockTip::TEMPLATE,
                                    [](engine::Scene& scene, Object* parent) -> Object& {
                                        return MakeTip<UICardLockTip>(scene, parent, "cardtip.content");
                                    });
    templates.Register(std::string(UIThemeItem::TEMPLATE), &MakeThemeItem);
    templates.Register(std::string(UICardbackItem::TEMPLATE), &MakeCardbackItem);
    templates.Register(std::string(UICardfrontItem::TEMPLATE), &MakeCardfrontItem);
}

}  // namespace brimlow
