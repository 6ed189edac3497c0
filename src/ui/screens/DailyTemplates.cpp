// SPDX-License-Identifier: MIT
// The daily challenge's templates: "Prefabs/UIDaily" (the calendar screen), "Prefabs/UIDailyDateItem"
// (a day) and "Prefabs/UIDailyTip" (today's invitation).
#include <fmt/format.h>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/framework/ButtonFace.h"
#include "ui/framework/Containers.h"
#include "ui/framework/SlicedImage.h"
#include "ui/framework/UIBuild.h"
#include "ui/screens/DailyClips.h"
#include "ui/screens/ScreenBuild.h"
#include "ui/screens/ScreenPage.h"
#include "ui/screens/ScreenTemplates.h"
#include "ui/screens/TipBuild.h"
#include "ui/screens/UIDaily.h"
#include "ui/screens/UIDailyDateItem.h"
#include "ui/screens/UIDailyTip.h"
#include "ui/screens/UIMedal.h"

namespace brimlow {
namespace {

using engine::Color;
using engine::Object;
using Velquor::UIBuild;

// Builds the object trees of the calendar screen, of a single day and of the daily tip, and
// registers their builders as templates. MakeDaily assembles the page through MonthBar, Calendar,
// Progress and CrownFx, which store pointers to what they make in the UIDaily component, and calls
// Bind once these are set. Animator clips find their targets by child name, so the names given
// here and the paths passed to DailyClips must agree. Animators start disabled, and the screen and
// the tip start inactive.
constexpr float CELL = 88;
constexpr float CELL_GAP = 6;
constexpr float MEDAL = 64;
const Color GOLD_FACE{255, 226, 140, 255};
const Color GOLD_FACE_BOTTOM{246, 196, 84, 255};

const Velquor::UITheme& Theme() {
    return ScreenBuild::Theme();
}

// Callers pass {} for a bottom or lip colour they do not want; the fourth value of the face is 4
// for all of them.
void RoundFace(Object& o, Color top, std::optional<Color> bottom, std::optional<Color> lip, float corner) {
    UIBuild::Face(o, {top, bottom, lip, 4, corner, {}});
}

// The "1" is a placeholder for the day number. The text covers its parent and does not wrap, so a
// two-digit day stays on one line.
engine::Text& DayText(Object& parent, Color colour, bool bold) {
    engine::Text& text = UIBuild::Node(parent, "Text").AddComponent<engine::Text>("1");
    text.GetObject().Transform().Stretch();
    text.fontSize = 32;
    text.bold = bold;
    text.color = colour;
    text.alignment = engine::TextAlign::MiddleCenter;
    text.wrap = false;
    return text;
}

// The size is a box that the sprite fits into with its own proportions. The picture takes no
// pointer input, so a crown does not block the button of the day below it.
engine::Image& Picture(Object& parent, const char* name, std::string_view sprite, engine::Vec2 size) {
    Object& o = UIBuild::Node(parent, name);
    o.Transform().sizeDelta = size;
    engine::Image& image = o.AddComponent<engine::Image>();
    image.sprite = UIBuild::Sprite(sprite);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

// Stacks four looks of a day, Past, Future, Selected and Done, on one button and leaves just Past
// active. Past, Future and Selected have a number text each, so whoever sets the day must write
// the one that shows; Done carries a crown instead.
Object& MakeCell(engine::Scene& scene, Object* parent) {
    const Velquor::UITheme& t = Theme();
    Object& root = scene.CreateObject("UIDailyDateItem", parent);
    root.Transform().Stretch();
    root.raycastTarget = true;
    auto& cell = root.AddComponent<UIDailyDateItem>();
    cell.uiButton = &root.AddComponent<engine::Button>();

    cell.uiPastGo = &ScreenBuild::Layer(root, "Past", 4);
    RoundFace(*cell.uiPastGo, engine::WHITE, {}, t.GetColor("row_lip"), 18);
    cell.uiPastText = &DayText(*cell.uiPastGo, t.GetColor("text"), true);
    cell.uiFutureGo = &ScreenBuild::Layer(root, "Future", 4);
    RoundFace(*cell.uiFutureGo, Color{255, 255, 255, 70}, {}, {}, 18);
    cell.uiFutureText = &DayText(*cell.uiFutureGo, Color{150, 146, 136, 255}, false);
    // Drawn above the day and below its crown: around a crowned day only its rim shows.
    cell.uiSelectedGo = &ScreenBuild::Layer(root, "Selected", -1);
    RoundFace(*cell.uiSelectedGo, t.GetColor("accent"), t.GetColor("accent_bottom"), t.GetColor("accent_lip"),
              22);
    cell.uiSelectedText = &DayText(*cell.uiSelectedGo, engine::WHITE, true);
    // Inset by 6 where Selected reaches out by 1, so a rim of 7 is left visible around a crowned
    // day that is selected.
    cell.uiDoneGo = &ScreenBuild::Layer(root, "Done", 6);
    RoundFace(*cell.uiDoneGo, GOLD_FACE, GOLD_FACE_BOTTOM, Color{214, 160, 60, 255}, 16);
    Picture(*cell.uiDoneGo, "Crown", "crown", {58, 48});

    cell.selectedAnim = &root.AddComponent<engine::Animator>();
    // The path is the name of the Selected layer made above; renaming one without the other leaves
    // the clip without its target.
    cell.selectedAnim->AddClip(DailyClips::Selected("Selected"));
    cell.selectedAnim->SetEnabled(false);
    cell.uiFutureGo->SetActive(false);
    cell.uiSelectedGo->SetActive(false);
    cell.uiDoneGo->SetActive(false);
    return root;
}

// A month arrow: its enabled and its disabled look, one shown at a time.
engine::Button& Arrow(Object& parent, const char* name, std::string_view icon, Object*& normal,
                      Object*& none) {
    const Velquor::UITheme& t = Theme();
    const Velquor::ButtonStyle& s = t.GetButton("icon");
    Object& o = UIBuild::Node(parent, name);
    UIBuild::Face(o, s.face);
    o.raycastTarget = true;
    UIBuild::Element(o).minSize = s.minSize;
    UIBuild::Element(o).fill = false;
    o.AddComponent<Velquor::CenterContainer>();
    // Both icons go into the same centring container and so share one place. Their pointers go
    // back through the reference parameters, which lets UIDaily swap them when a month cannot be
    // reached.
    normal = &UIBuild::Icon(o, "Normal", icon, t.GetConstant("icon"), t.GetColor("header")).GetObject();
    none = &UIBuild::Icon(o, "None", icon, t.GetConstant("icon"), Color{0, 0, 0, 45}).GetObject();
    none->SetActive(false);
    o.AddComponent<Velquor::ButtonFace>();
    return o.AddComponent<engine::Button>();
}

void MonthBar(UIDaily& daily, Object& card) {
    const Velquor::UITheme& t = Theme();
    auto& bar = UIBuild::Add<Velquor::HBoxContainer>(card, "MonthBar");
    bar.separation = t.GetConstant("spacing");
    daily.preMonthBtn =
        &Arrow(bar.GetObject(), "Previous", "icon_chevron_left", daily.preImageNomal, daily.preImageNone);
    auto& month = UIBuild::Add<Velquor::VBoxContainer>(bar.GetObject(), "Month");
    month.alignment = Velquor::BoxContainer::Align::Center;
    // The month takes the spare width, which holds the two arrows at the ends of the bar.
    UIBuild::Element(month.GetObject()).expand = true;
    // Title and year start empty and are reached later through the pointers kept in UIDaily.
    daily.monthTitleText = &UIBuild::Label(month.GetObject(), "Title", "", "heading", false, t);
    daily.monthTitleText->alignment = engine::TextAlign::MiddleCenter;
    daily.monthTitleText->fontSize = 40;
    daily.yearText = &UIBuild::Label(month.GetObject(), "Year", "", "caption", false, t);
    daily.yearText->alignment = engine::TextAlign::MiddleCenter;
    daily.nextMonthBtn =
        &Arrow(bar.GetObject(), "Next", "icon_chevron", daily.nextImageNomal, daily.nextImageNone);
}

// Uses two grids with the same column count, cell width and horizontal gap, so that the weekday
// names stand above their days. A change to one of these must be made in both.
void Calendar(UIDaily& daily, Object& card) {
    auto& weekdays = UIBuild::Add<Velquor::GridContainer>(card, "Weekdays");
    weekdays.columns = DailyCalendar::COLUMNS;
    weekdays.hSeparation = CELL_GAP;
    for (int d = 0; d < DailyCalendar::COLUMNS; ++d) {
        // One string serves as object name and as text key: W0, W1 and so on, in column order.
        engine::Text& day = ScreenBuild::Label(weekdays.GetObject(), fmt::format("W{}", d),
                                               fmt::format("W{}", d), "caption", false);
        day.alignment = engine::TextAlign::MiddleCenter;
        day.bold = true;
        UIBuild::Element(day.GetObject()).minSize = {CELL, 36};
    }
    auto& grid = UIBuild::Add<Velquor::GridContainer>(card, "Calendar");
    grid.columns = DailyCalendar::COLUMNS;
    grid.hSeparation = CELL_GAP;
    grid.vSeparation = CELL_GAP + 2;
    // The slots are empty nodes with a fixed minimum size, so the grid keeps its room even where a
    // month leaves places unused. A day made by MakeCell stretches over its parent and so takes
    // the slot's size.
    for (int i = 0; i < DailyCalendar::CELLS; ++i)
        UIBuild::Element(UIBuild::Node(grid.GetObject(), fmt::format("Slot{}", i))).minSize = {CELL, CELL};
    // The slots are this grid's children in index order; anything else added to the grid would
    // shift that numbering.
    daily.calendarTrans = &grid.GetObject();
}

// Builds an empty look with the earned look above it. The index picks a row of faces without a
// check, so it must be 0, 1 or 2.
Object& Medal(Object& track, int index) {
    // Bronze, silver, gold.
    const Color faces[][2] = {{{222, 146, 82, 255}, {170, 98, 42, 255}},
                              {{222, 226, 232, 255}, {152, 160, 172, 255}},
                              {{255, 214, 84, 255}, {222, 152, 20, 255}}};
    Object& o = UIBuild::Node(track, fmt::format("Medal{}", index));
    o.Transform().sizeDelta = {MEDAL, MEDAL};
    auto& medal = o.AddComponent<UIMedal>();
    Object& empty = ScreenBuild::Layer(o, "Empty", 6);
    // The inset of 6 on each side leaves 64 - 12 = 52, and a corner of 26 makes that a circle.
    RoundFace(empty, Theme().GetColor("divider"), {}, {}, (MEDAL - 12) / 2);
    UIBuild::Icon(empty, "Glyph", "icon_medal", 36, Color{255, 255, 255, 220})
        .GetObject()
        .Transform()
        .sizeDelta = {36, 36};
    // Comes after Empty and has no inset, so once active it covers the empty look completely. The
    // clip animates this child alone, and Empty stays still beneath it.
    Object& icon = ScreenBuild::Layer(o, "Icon", 0);
    RoundFace(icon, faces[index][0], faces[index][1], Color{0, 0, 0, 60}, MEDAL / 2);
    UIBuild::Icon(icon, "Glyph", "icon_medal", 44, engine::WHITE).GetObject().Transform().sizeDelta = {44,
                                                                                                       44};
    medal.medalIcon = &icon;
    medal.getMedalAnim = &o.AddComponent<engine::Animator>();
    medal.getMedalAnim->AddClip(DailyClips::Medal("Icon"));
    medal.getMedalAnim->SetEnabled(false);
    icon.SetActive(false);
    return o;
}

// Lays out the crown count on the left and the medal bar on the right. The bar holds a track, and
// the track holds the fill and then the medals, so the medals are drawn over the fill.
void Progress(UIDaily& daily, Object& body) {
    const Velquor::UITheme& t = Theme();
    Object& card = UIBuild::Panel(body, "Medals", "dialog", t);
    card.GetComponent<Velquor::MarginContainer>()->margins = {20, 12, 20, 12};
    auto& row = UIBuild::Add<Velquor::HBoxContainer>(card, "Progress");
    row.separation = t.GetConstant("spacing");
    // Height 64 + 44 = 108, which leaves 54 above and below the middle for the medals and their
    // captions.
    UIBuild::Element(row.GetObject()).minSize = {0, MEDAL + 44};
    UIBuild::Element(UIBuild::Icon(row.GetObject(), "Crown", "crown", 52, engine::WHITE).GetObject()).fill =
        false;
    daily.medalDaysText = &UIBuild::Label(row.GetObject(), "Days", "0/31", "heading", false, t);
    UIBuild::Element(daily.medalDaysText->GetObject()).minSize = {92, 0};
    Object& bar = UIBuild::Node(row.GetObject(), "Bar");
    UIBuild::Element(bar).expand = true;
    // Inset so that the last medal, at the bar's end, stays inside the card; raised so that the
    // medals' day counts fit below.
    Object& track = UIBuild::Node(bar, "Track");
    track.Transform().SetAnchors({0, 0.5f}, {1, 0.5f});
    // The anchors span the bar's width, so this x is added to that width: a bar of 400 gives a
    // track of 336, half a medal shorter at each end.
    track.Transform().sizeDelta = {-MEDAL, 18};
    track.Transform().anchoredPosition = {0, 12};
    RoundFace(track, t.GetColor("secondary_bottom"), {}, {}, 9);
    Object& fill = UIBuild::Node(track, "Fill");
    // Anchored to the track's left edge over its full height with no width of its own, so the bar
    // starts empty. The pivot on the left makes added width grow to the right.
    fill.Transform().SetAnchors({0, 0}, {0, 1});
    fill.Transform().sizeDelta = {0, 0};
    fill.Transform().pivot = {0, 0.5f};
    RoundFace(fill, t.GetColor("gold"), Color{230, 150, 20, 255}, {}, 9);
    daily.medalSlider = &fill;
    // Medal has three colour rows, so MEDALS must not go above 3 without adding to them.
    for (int i = 0; i < UIDaily::MEDALS; ++i) {
        Object& medal = Medal(track, i);
        daily.medals[static_cast<size_t>(i)] = medal.GetComponent<UIMedal>();
        engine::Text& days = UIBuild::Label(medal, "Days", "", "caption", false, t);
        days.alignment = engine::TextAlign::MiddleCenter;
        days.bold = true;
        days.GetObject().Transform().sizeDelta = {MEDAL, 28};
        // -32 - 16 = -48 from the medal's centre. With the track raised by 12, the caption spans
        // -22 to -50 from the bar's middle, inside the 54 that half the row gives.
        days.GetObject().Transform().anchoredPosition = {0, -MEDAL / 2 - 16};
        daily.medalCaptions[static_cast<size_t>(i)] = &days;
    }
}

// The crown that flies onto the day just won, with the glow of its landing.
void CrownFx(UIDaily& daily, Object& root) {
    // The clip's vertical track ends at 0 relative to this node, so placing the node on a day
    // decides where the crown lands.
    Object& fx = UIBuild::Node(root, "CrownFx");
    fx.Transform().sizeDelta = {CELL, CELL};
    // Made before the crown so that it is drawn behind it. Its corner is half its side, 61.6 of
    // 123.2, which makes it a disc.
    Object& glow = UIBuild::Node(fx, "Glow");
    glow.Transform().sizeDelta = {CELL * 1.4f, CELL * 1.4f};
    RoundFace(glow, Color{255, 240, 170, 255}, {}, {}, CELL * 0.7f);
    // Matches the clip's first key, so the glow does not show before the clip runs.
    glow.alpha = 0;
    Picture(fx, "Crown", "crown", {58, 48});
    daily.crownFx = &fx;
    daily.getCrownAnim = &fx.AddComponent<engine::Animator>();
    daily.getCrownAnim->AddClip(DailyClips::Crown("Crown", "Glow"));
    daily.getCrownAnim->SetEnabled(false);
    fx.SetActive(false);
}

// Builds the page frame first, because the card, the medals and the play button are added to its
// body and the guide button to its bar.
Object& MakeDaily(engine::Scene& scene, Object* parent) {
    const Velquor::UITheme& t = Theme();
    Object& root = scene.CreateObject(std::string(UIDaily::TEMPLATE), parent);
    root.Transform().Stretch();
    auto& daily = root.AddComponent<UIDaily>();
    const ScreenPage page = ScreenPage::Build(daily, "title.daily", 16);
    daily.closeBtn = page.close;
    daily.guideBtn = &UIBuild::IconButton(*page.barEnd, "Guide", "icon_help", "round_dark", t);

    Object& card = UIBuild::Panel(*page.body, "Card", "dialog", t);
    card.GetComponent<Velquor::MarginContainer>()->margins = {16, 20, 16, 16};
    auto& column = UIBuild::Add<Velquor::VBoxContainer>(card, "Column");
    column.separation = 12;
    MonthBar(daily, column.GetObject());
    Calendar(daily, column.GetObject());
    Progress(daily, *page.body);

    auto& play = UIBuild::Add<Velquor::CenterContainer>(*page.body, "PlayArea");
    // Kept when the button hides (a day already won), so the page does not move.
    UIBuild::Element(play.GetObject()).minSize = {0, 108};
    daily.playBtn = &ScreenBuild::TextButton(play.GetObject(), "Play", "daily.play", "primary");
    UIBuild::Element(daily.playBtn->GetObject()).minSize = {420, 100};

    // Added to the root after the page, so the crown is drawn over the calendar as it falls.
    CrownFx(daily, root);
    // Has to follow the builders above, since they fill in the buttons, texts and images that the
    // component works with.
    daily.Bind();
    root.SetActive(false);
    return root;
}

// The tip's layout comes from TipBuild; this adds the component, the text keys and the crown
// picture.
Object& MakeTip(engine::Scene& scene, Object* parent) {
    Object& root = scene.CreateObject(std::string(UIDailyTip::TEMPLATE), parent);
    root.Transform().Stretch();
    TipBuild::Build(root.AddComponent<UIDailyTip>(), "dailytip.title", "crown", engine::WHITE,
                    "dailytip.content", "daily.play");
    root.SetActive(false);
    return root;
}

}  // namespace

// The screen and the tip are registered as dialogs. A day is registered as a plain template, since
// it is a part placed inside the calendar, and its root is left active.
void ScreenTemplates::RegisterDaily(engine::Templates& templates) {
    ScreenTemplates::RegisterDialog(templates, UIDaily::TEMPLATE, &MakeDaily);
    ScreenTemplates::RegisterDialog(templates, UIDailyTip::TEMPLATE, &MakeTip);
    templates.Register(std::string(UIDailyDateItem::TEMPLATE), &MakeCell);
}

}  // namespace brimlow
