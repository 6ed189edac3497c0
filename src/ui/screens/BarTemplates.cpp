// SPDX-License-Identifier: MIT
// The table's bars: "UITop" (score, time, moves in a strip along the top, and a small pill on
// its lower edge that says whether the table can still be won), "UIBottom" (the row of
// buttons in a dark glass bar along the bottom, the star and coin counters above its right end,
// the fold arrow above its left end, the toast) and "UIAutoComplete" (a green pill above the
// bar). Each bar that has buttons carries the Control they call.
#include "control/Control.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "ui/framework/Containers.h"
#include "ui/framework/SlicedImage.h"
#include "ui/framework/UIBuild.h"
#include "ui/screens/LocalizedText.h"
#include "ui/screens/ScreenBuild.h"
#include "ui/screens/ScreenTemplates.h"
#include "ui/screens/UIAutoComplete.h"
#include "ui/screens/UIBottom.h"
#include "ui/screens/UITop.h"

namespace brimlow {
namespace {

using Velquor::UIBuild;

constexpr float TOP_HEIGHT = 80;
constexpr float BAR_HEIGHT = 148;
// The bar's face reaches below the screen, so only its upper corners are round.
constexpr float BAR_OVERHANG = 40;
constexpr float BAR_BUTTON_WIDTH = 108;

void AnchorBottom(engine::RectTransform& t, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 size,
                  engine::Vec2 position) {
    t.anchorMin = t.anchorMax = anchor;
    t.pivot = pivot;
    t.sizeDelta = size;
    t.anchoredPosition = position;
}

// A pill centred on the top bar's lower edge, below the time: an icon and a short text on a
// colour of its own. Hidden until the top bar shows it.
engine::Object& WinnableBadge(engine::Object& top, const char* name, const char* icon, const char* key,
                              const char* style) {
    engine::Object& strip = UIBuild::Node(top, name);
    AnchorBottom(strip.Transform(), {0.5f, 0}, {0.5f, 0.5f}, {640, 36}, {0, 0});
    auto& row = strip.AddComponent<Velquor::HBoxContainer>();
    row.alignment = Velquor::BoxContainer::Align::Center;
    engine::Object& pill = UIBuild::Panel(strip, "Pill", style, ScreenBuild::Theme());
    UIBuild::Element(pill).fill = false;
    auto& line = UIBuild::Add<Velquor::HBoxContainer>(pill, "Line");
    line.separation = 6;
    UIBuild::Icon(line.GetObject(), "Icon", icon, 22, engine::WHITE);
    ScreenBuild::Label(line.GetObject(), "Label", key, "badge", false);
    strip.SetActive(false);
    return strip;
}

engine::Object& MakeTop(engine::Scene& scene, engine::Object* parent) {
    const Velquor::UITheme& theme = ScreenBuild::Theme();
    engine::Object& root = scene.CreateObject("UITop", parent);
    engine::RectTransform& t = root.Transform();
    t.anchorMin = {0, 1};
    t.anchorMax = {1, 1};
    t.pivot = {0.5f, 1};
    t.sizeDelta = {0, TOP_HEIGHT};
    t.anchoredPosition = {0, 0};
    root.raycastTarget = true;
    Velquor::PanelStyle face = theme.GetPanel("top");
    face.bottomColor = engine::Color{10, 26, 18, 110};
    UIBuild::Face(root, face);
    auto& cells = UIBuild::Add<Velquor::HBoxContainer>(root, "Cells");
    cells.GetObject().Transform().Stretch();
    cells.GetObject().Transform().sizeDelta = {-24, 0};
    auto& top = root.AddComponent<UITop>();
    engine::Text** labels[] = {&top.scoreText, &top.timeText, &top.stepText};
    const char* names[] = {"Score", "Time", "Moves"};
    for (int i = 0; i < 3; ++i) {
        engine::Text& label = UIBuild::Label(cells.GetObject(), names[i], "", "bar_value", false, theme);
        UIBuild::Element(label.GetObject()).expand = true;
        *labels[i] = &label;
    }
    top.winnableBadge = &WinnableBadge(root, "Winnable", "icon_check", "winnable.yes", "badge_yes");
    top.lostBadge = &WinnableBadge(root, "NotWinnable", "icon_close", "winnable.no", "badge_no");
    return root;
}

// A counter of the player's stars or coins: a dark pill with the picture and the number, at the
// right end of a strip that slides sideways when the bar folds.
engine::Object& Counter(engine::Object& root, const char* name, const char* sprite, float y,
                        engine::Text*& number, engine::Object** picture) {
    engine::Object& strip = UIBuild::Node(root, name);
    AnchorBottom(strip.Transform(), {1, 0}, {1, 0.5f}, {320, 64}, {0, y});
    auto& row = strip.AddComponent<Velquor::HBoxContainer>();
    row.alignment = Velquor::BoxContainer::Align::End;
    engine::Object& pill = UIBuild::Panel(strip, "Pill", "counter", ScreenBuild::Theme());
    UIBuild::Element(pill).fill = false;
    auto& line = UIBuild::Add<Velquor::HBoxContainer>(pill, "Line");
    line.separation = 10;
    engine::Image& image = UIBuild::Icon(line.GetObject(), "Icon", sprite, 44, engine::WHITE);
    if (picture != nullptr) *picture = &image.GetObject();
    number = &UIBuild::Label(line.GetObject(), "Count", "0", "counter", false, ScreenBuild::Theme());
    UIBuild::Element(number->GetObject()).minSize = {44, 0};
    UIBuild::Element(UIBuild::Node(strip, "Edge")).minSize = {14, 0};
    return strip;
}

engine::Object& MakeBottom(engine::Scene& scene, engine::Object* parent) {
    const Velquor::UITheme& theme = ScreenBuild::Theme();
    engine::Object& root = scene.CreateObject("UIBottom", parent);
    root.Transform().Stretch();
    Control& control = root.AddComponent<Control>();
    auto& bottom = root.AddComponent<UIBottom>();

    engine::Object& pannel = UIBuild::Node(root, "Pannel");
    engine::RectTransform& p = pannel.Transform();
    p.anchorMin = {0, 0};
    p.anchorMax = {1, 0};
    p.pivot = {0.5f, 0};
    p.sizeDelta = {0, BAR_HEIGHT};
    p.anchoredPosition = {0, 0};
    bottom.pannel = &pannel;
    engine::Object& face = UIBuild::Node(pannel, "Face");
    engine::RectTransform& f = face.Transform();
    f.Stretch();
    f.sizeDelta = {0, BAR_OVERHANG};
    f.anchoredPosition = {0, -BAR_OVERHANG / 2};
    UIBuild::Face(face, theme.GetPanel("bar"));
    // Taps between the buttons stay on the bar.
    face.raycastTarget = true;

    auto& row = UIBuild::Add<Velquor::HBoxContainer>(pannel, "Buttons");
    engine::RectTransform& r = row.GetObject().Transform();
    r.Stretch();
    r.sizeDelta = {-16, -20};
    row.separation = 4;
    struct Entry {
        const char* name;
        const char* icon;
        const char* key;
        void (Control::*action)();
    };
    // The right-handed order: the buttons used most at the thumb's end.
    const Entry entries[] = {
        {"Menu", "icon_menu", "title.menu", &Control::ShowMenu},
        {"Theme", "icon_theme", "menu.theme", &Control::ShowTheme},
        {"Daily", "icon_daily", "menu.daily", &Control::ShowDaily},
        {"NewGame", "icon_new", "menu.play", &Control::NewGame},
        {"Hint", "icon_hint", "menu.hint", &Control::Hint},
        {"Undo", "icon_undo", "menu.undo", &Control::Undo},
    };
    for (const Entry& e : entries) {
        engine::Button& button = ScreenBuild::TileButton(row.GetObject(), e.name, e.icon, e.key, "bar");
        UIBuild::Element(button.GetObject()).expand = true;
        LocalizedText* caption = button.GetObject().Find("Column/Label")->GetComponent<LocalizedText>();
        caption->fitWidth = BAR_BUTTON_WIDTH;
        caption->Apply();
        button.AddListener([&control, action = e.action] { (control.*action)(); });
        bottom.btnTrans.push_back(&button.GetObject());
        if (std::string_view(e.name) == "Theme")
            bottom.newThemeTip = &ScreenBuild::Badge(*button.GetObject().Find("Column/Icon"), 20);
    }

    Counter(root, "Star", "star", UIBottom::STAR_Y, bottom.starText, &bottom.starTargetTrans);
    bottom.starRectTrans = root.Find("Star");
    Counter(root, "Coin", "coin", UIBottom::COIN_Y, bottom.coinText, nullptr);
    bottom.coinRectTrans = root.Find("Coin");

    engine::Button& arrow = UIBuild::IconButton(root, "Arrow", "icon_arrow", "round_dark", theme);
    AnchorBottom(arrow.GetObject().Transform(), {0, 0}, {0.5f, 0.5f},
                 {Velquor::UITheme::MIN_TOUCH_SIZE, Velquor::UITheme::MIN_TOUCH_SIZE},
                 {62, UIBottom::STAR_Y});
    arrow.AddListener([] { EventManager::PostMessage(MsgType::UI_ShowBottom); });
    bottom.arrow = &arrow.GetObject();

    engine::Object& toast = UIBuild::Node(root, "Toast");
    AnchorBottom(toast.Transform(), {0.5f, 0}, {0.5f, 0.5f}, {600, 140}, {0, 380});
    toast.AddComponent<Velquor::CenterContainer>();
    engine::Object& toastPanel = UIBuild::Panel(toast, "Panel", "toast", theme);
    bottom.toastText = &UIBuild::Label(toastPanel, "Text", "", "toast", true, theme);
    bottom.toast = &toast;
    toast.SetActive(false);
    return root;
}

engine::Object& MakeAutoComplete(engine::Scene& scene, engine::Object* parent) {
    engine::Object& root = scene.CreateObject("UIAutoComplete", parent);
    root.Transform().Stretch();
    auto& component = root.AddComponent<UIAutoComplete>();
    engine::Button& button =
        ScreenBuild::RowButton(root, "Button", "icon_auto", "menu.autoComplete", "row_primary");
    engine::Object& o = button.GetObject();
    AnchorBottom(o.Transform(), {0.5f, 0}, {0.5f, 0.5f}, {400, 96}, {0, UIBottom::STAR_Y + 16});
    // A pill of its own: icon and label together in its middle.
    o.GetComponent<Velquor::SlicedImage>()->cornerSize = 48;
    o.Find("Line")->GetComponent<Velquor::HBoxContainer>()->alignment = Velquor::BoxContainer::Align::Center;
    engine::Object* label = o.Find("Line/Label");
    UIBuild::Element(*label).expand = false;
    label->GetComponent<engine::Text>()->wrap = false;
    LocalizedText* caption = label->GetComponent<LocalizedText>();
    caption->fitWidth = 400 - 2 * 28 - ScreenBuild::Theme().GetConstant("row_icon") - 20;
    caption->Apply();
    component.autoButton = &button;
    return root;
}

}  // namespace

void ScreenTemplates::RegisterBars(engine::Templates& templates) {
    templates.Register("Prefabs/UITop", MakeTop);
    templates.Register("Prefabs/UIBottom", MakeBottom);
    templates.Register("Prefabs/UIAutoComplete", MakeAutoComplete);
}

}  // namespace brimlow
