// SPDX-License-Identifier: MIT
#include "ui/screens/ScreenBuild.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/framework/ButtonFace.h"
#include "ui/framework/Containers.h"
#include "ui/framework/DialogClips.h"
#include "ui/framework/SlicedImage.h"
#include "ui/framework/UIBuild.h"
#include "ui/framework/UIDialog.h"
#include "ui/screens/LocalizedText.h"
#include "ui/screens/PromptLooks.h"

namespace brimlow {
namespace {

using engine::Color;
using engine::TextAlign;
using Velquor::ButtonStyle;
using Velquor::Margins;
using Velquor::UIBuild;
using Velquor::UITheme;

constexpr float SWITCH_WIDTH = 96;
constexpr float SWITCH_HEIGHT = 56;
// Smaller than SWITCH_HEIGHT, so the knob keeps a rim of (56 - 44) / 2 = 6 inside its track.
constexpr float KNOB = 44;
constexpr float TABLE_ROW_HEIGHT = 50;

// Order matters here: colours first, because the labels and panels below read them back with
// GetColor and a later change would not reach the styles already made. Colours not set here, such
// as "text" and "header", come from the standard theme.
UITheme MakeTheme() {
    UITheme t = UITheme::Standard();
    const Color white{255, 255, 255, 255};
    // The bars lie on the table: a dark glass that reads over every background.
    t.SetColor("bar", {10, 26, 18, 178});
    t.SetColor("bar_edge", {255, 255, 255, 38});
    t.SetColor("bar_text", white);
    t.SetColor("bar_pressed", {255, 255, 255, 46});
    t.SetColor("switch_off", {205, 199, 186, 255});
    t.SetColor("knob", white);
    t.SetColor("toast", {28, 32, 36, 236});

    t.SetConstant("bar_height", 148);
    t.SetConstant("top_height", 80);
    t.SetConstant("row_icon", 44);

    t.SetLabel("bar_caption", {white, 22, true, TextAlign::MiddleCenter});
    t.SetLabel("bar_value", {white, 28, true, TextAlign::MiddleCenter});
    t.SetLabel("counter", {white, 30, true, TextAlign::MiddleLeft});
    t.SetLabel("toast", {white, 28, false, TextAlign::MiddleCenter});
    t.SetLabel("message", {t.GetColor("text"), 32, false, TextAlign::MiddleCenter});
    t.SetLabel("stat_caption", {t.GetColor("text"), 26, false, TextAlign::MiddleLeft});
    t.SetLabel("stat_head", {t.GetColor("header"), 24, true, TextAlign::MiddleCenter});
    t.SetLabel("stat_value", {t.GetColor("text"), 28, true, TextAlign::MiddleCenter});
    t.SetLabel("row_value", {t.GetColor("text_muted"), 28, false, TextAlign::MiddleRight});
    t.SetLabel("badge", {white, 20, true, TextAlign::MiddleLeft});

    // The colours are looked up by name, so this panel and "top" share one glass colour and change
    // together.
    t.SetPanel("bar", {t.GetColor("bar"), {}, t.GetColor("bar_edge"), -2, 36, Margins{8, 12, 8, 44}});
    t.SetPanel("top", {t.GetColor("bar"), {}, {}, 0, 0, Margins::Symmetric(12, 0)});
    t.SetPanel("counter", {Color{0, 0, 0, 140}, {}, Color{255, 255, 255, 30}, -2, 30, Margins{14, 6, 22, 6}});
    // The top bar's verdict: green while the table can be won, amber once it cannot.
    t.SetPanel("badge_yes", {Color{46, 150, 72, 240}, {}, Color{0, 0, 0, 60}, -2, 16, Margins{12, 3, 16, 3}});
    t.SetPanel("badge_no", {Color{196, 112, 30, 240}, {}, Color{0, 0, 0, 60}, -2, 16, Margins{12, 3, 16, 3}});
    t.SetPanel("toast", {t.GetColor("toast"), {}, Color{0, 0, 0, 70}, 6, 30, Margins::Symmetric(36, 22)});
    t.SetPanel("table", {white, {}, t.GetColor("row_lip"), 4, 20, Margins{20, 12, 12, 12}});

    // Wide buttons keep their label at the start, after the icon.
    auto row = [&](const char* base) {
        // A copy, so the changes below leave the base style as it was for the dialogs' ordinary
        // buttons.
        ButtonStyle b = t.GetButton(base);
        b.face.padding = Margins::Symmetric(28, 10);
        // Twice the smallest touch size in width, so that the icon and the start of a label have
        // room even in a narrow column.
        b.minSize = {UITheme::MIN_TOUCH_SIZE * 2, 96};
        b.label.alignment = TextAlign::MiddleLeft;
        return b;
    };
    t.SetButton("row_primary", row("primary"));
    t.SetButton("row_secondary", row("secondary"));
    // Also a copy; colours and anything else not set below stay those of "secondary".
    ButtonStyle tile = t.GetButton("secondary");
    tile.face.padding = Margins::Symmetric(12, 14);
    tile.label.fontSize = 28;
    tile.minSize = {UITheme::MIN_TOUCH_SIZE, 120};
    t.SetButton("tile", tile);
    // The bar's buttons: no face until pressed, white icons and captions.
    ButtonStyle bar;
    // White with alpha 0: the face is there with its rounded shape but cannot be seen at rest.
    bar.face = {{255, 255, 255, 0}, {}, {}, 0, 24, Margins::Symmetric(2, 8)};
    bar.label = t.GetLabel("bar_caption");
    bar.minSize = {UITheme::MIN_TOUCH_SIZE, 112};
    t.SetButton("bar", bar);
    ButtonStyle round;
    // A corner radius of half the touch size turns a button of that size into a circle; a larger
    // one would get rounded corners only. The minimum size is left at ButtonStyle's default.
    round.face = {Color{0, 0, 0, 150}, {}, Color{255, 255, 255, 30}, -2, UITheme::MIN_TOUCH_SIZE / 2,
                  Margins::All(12)};
    round.label = t.GetLabel("bar_caption");
    t.SetButton("round_dark", round);
    // Runs last, so the prompts' looks can build on the entries above, or replace them.
    AddPromptLooks(t);
    return t;
}

// The last step of RowButton and TileButton, called once the icon and label are in place. Until
// then the object from ButtonBase is only a padded picture and cannot be pressed as a button.
engine::Button& Finish(engine::Object& o) {
    o.AddComponent<Velquor::ButtonFace>();
    return o.AddComponent<engine::Button>();
}

// The part that rows and tiles share: face, minimum size and padding, all from the style. The
// caller adds one container for its contents, then ends with Finish().
engine::Object& ButtonBase(engine::Object& parent, std::string name, const ButtonStyle& s) {
    engine::Object& o = UIBuild::Node(parent, std::move(name));
    UIBuild::Face(o, s.face);
    // The whole face takes presses, so the padding around the icon and label counts as the button
    // too.
    o.raycastTarget = true;
    UIBuild::Element(o).minSize = s.minSize;
    o.AddComponent<Velquor::MarginContainer>().margins = s.face.padding;
    return o;
}

// A radius of half the height rounds the ends fully, and makes a circle where the width is the
// same (a 44 knob gets radius 22). The height only shapes the corners: the caller must still size
// or stretch the object.
engine::Object& Pill(engine::Object& parent, std::string name, Color colour, float height) {
    engine::Object& o = UIBuild::Node(parent, std::move(name));
    Velquor::PanelStyle face{colour, {}, {}, 0, height / 2, {}};
    UIBuild::Face(o, face);
    return o;
}

}  // namespace

const UITheme& ScreenBuild::Theme() {
    // Built on the first call and kept for the whole run, so references to its styles, like those
    // the builders below hold, stay valid. Code run by MakeTheme() must use the theme it is
    // handed: calling Theme() from there would re-enter this initialisation.
    static const UITheme theme = MakeTheme();
    return theme;
}

LocalizedText& ScreenBuild::Localized(engine::Text& text) {
    // Reuses the component when there is one, so repeated calls for a label reach the same
    // settings instead of stacking up a second translator.
    if (auto* l = text.GetObject().GetComponent<LocalizedText>()) return *l;
    return text.GetObject().AddComponent<LocalizedText>();
}

engine::Text& ScreenBuild::Label(engine::Object& parent, std::string name, std::string key,
                                 std::string_view style, bool wrap) {
    // The key is the label's first text and is passed on unmoved, because the next line still
    // needs it. Only SetKey may take it over.
    engine::Text& text = UIBuild::Label(parent, std::move(name), key, style, wrap, Theme());
    Localized(text).SetKey(std::move(key));
    return text;
}

engine::Object& ScreenBuild::Icon(engine::Object& parent, std::string name, std::string_view sprite,
                                  float size, std::string_view colour) {
    // Takes the colour as a theme name. The buttons below call UIBuild::Icon themselves because
    // their colour comes from the button style.
    return UIBuild::Icon(parent, std::move(name), sprite, size, Theme().GetColor(colour)).GetObject();
}

engine::Button& ScreenBuild::RowButton(engine::Object& parent, std::string name, std::string_view icon,
                                       std::string key, std::string_view style) {
    const ButtonStyle& s = Theme().GetButton(style);
    engine::Object& o = ButtonBase(parent, std::move(name), s);
    auto& line = UIBuild::Add<Velquor::HBoxContainer>(o, "Line");
    line.separation = 20;
    UIBuild::Icon(line.GetObject(), "Icon", icon, Theme().GetConstant("row_icon"), s.label.color);
    // Made as "body" and restyled on the next line: a button's label style is part of its
    // ButtonStyle and has no label name of its own to pass here.
    engine::Text& label = UIBuild::Label(line.GetObject(), "Label", key, "body", true, Theme());
    UIBuild::Style(label, s.label);
    // The label gets all the width the icon leaves, which gives long text a full line before it
    // wraps.
    UIBuild::Element(label.GetObject()).expand = true;
    Localized(label).SetKey(std::move(key));
    return Finish(o);
}

engine::Button& ScreenBuild::TileButton(engine::Object& parent, std::string name, std::string_view icon,
                                        std::string key, std::string_view style) {
    const ButtonStyle& s = Theme().GetButton(style);
    engine::Object& o = ButtonBase(parent, std::move(name), s);
    auto& column = UIBuild::Add<Velquor::VBoxContainer>(o, "Column");
    column.alignment = Velquor::BoxContainer::Align::Center;
    column.separation = 4;
    engine::Object& image =
        UIBuild::Icon(column.GetObject(), "Icon", icon, Theme().GetConstant("icon"), s.label.color)
            .GetObject();
    // Keeps the icon at its own size instead of spreading it over the column's width; the label
    // below is treated the same way, and the column centres both.
    UIBuild::Element(image).fill = false;
    engine::Text& label = UIBuild::Label(column.GetObject(), "Label", key, "body", false, Theme());
    UIBuild::Style(label, s.label);
    UIBuild::Element(label.GetObject()).fill = false;
    Localized(label).SetKey(std::move(key));
    return Finish(o);
}

engine::Button& ScreenBuild::TextButton(engine::Object& parent, std::string name, std::string key,
                                        std::string_view style) {
    engine::Button& button = UIBuild::Button(parent, std::move(name), key, style, Theme());
    // Depends on UIBuild::Button naming its text child "Label"; a rename there must be followed
    // here.
    engine::Text* label = button.GetObject().Find("Label")->GetComponent<engine::Text>();
    Localized(*label).SetKey(std::move(key));
    return button;
}

engine::Object& ScreenBuild::TableRow(engine::Object& table, std::string name, bool striped) {
    engine::Object& row = UIBuild::Node(table, std::move(name));
    // Plain rows get no face at all, so the table's own panel shows through them.
    if (striped) UIBuild::Face(row, {Color{246, 242, 232, 255}, {}, {}, 0, 14, {}});
    auto& margin = row.AddComponent<Velquor::MarginContainer>();
    margin.margins = Margins::Symmetric(12, 4);
    UIBuild::Element(row).minSize = {0, TABLE_ROW_HEIGHT};
    auto& line = UIBuild::Add<Velquor::HBoxContainer>(row, "Line");
    line.separation = 4;
    // Answers the inner line, not the row, so that the cells land inside the margins and side by
    // side.
    return line.GetObject();
}

engine::Text& ScreenBuild::TableCell(engine::Object& line, std::string name, std::string_view style,
                                     float width) {
    // Built empty and without a LocalizedText: cells hold figures, which the screen writes itself.
    engine::Text& cell = UIBuild::Label(line, std::move(name), "", style, false, Theme());
    // Giving the cells of a column the same width in every row lines them up. It is a minimum, so
    // a longer text can still push its row out of line.
    UIBuild::Element(cell.GetObject()).minSize = {width, 0};
    return cell;
}

engine::Toggle& ScreenBuild::SwitchRow(engine::Object& parent, std::string name, std::string_view icon,
                                       std::string key) {
    const UITheme& t = Theme();
    engine::Object& row = UIBuild::Panel(parent, std::move(name), "row", t);
    // The row takes the presses, since the Toggle sits on it; the switch itself is only a picture
    // of the state.
    row.raycastTarget = true;
    UIBuild::Element(row).minSize = {0, UITheme::MIN_TOUCH_SIZE};
    auto& line = UIBuild::Add<Velquor::HBoxContainer>(row, "Line");
    line.separation = 20;
    Icon(line.GetObject(), "Icon", icon, t.GetConstant("row_icon"), "header");
    engine::Text& label = Label(line.GetObject(), "Label", std::move(key), "body");
    UIBuild::Element(label.GetObject()).expand = true;

    engine::Object& box = UIBuild::Node(line.GetObject(), "Switch");
    Velquor::LayoutElement& size = UIBuild::Element(box);
    size.minSize = {SWITCH_WIDTH, SWITCH_HEIGHT};
    // Keeps the switch 56 high when a label of several lines makes the row taller.
    size.fill = false;
    engine::Object& off = Pill(box, "Off", t.GetColor("switch_off"), SWITCH_HEIGHT);
    off.Transform().Stretch();
    // Made after "Off" and stretched over the same box, so it covers that track whenever it is
    // active. "Off" is never switched and simply shows again when "On" goes.
    engine::Object& on = Pill(box, "On", t.GetColor("accent"), SWITCH_HEIGHT);
    on.Transform().Stretch();
    // With a rim of 6 and half a knob of 22, the offset is 28 from the track's edge: the off knob
    // stands at 28, the on knob at 96 - 28 = 68.
    const float inset = (SWITCH_HEIGHT - KNOB) / 2;
    for (engine::Object* track : {&off, &on}) {
        engine::Object& knob = Pill(*track, "Knob", t.GetColor("knob"), KNOB);
        UIBuild::Face(knob, {t.GetColor("knob"), {}, Color{0, 0, 0, 50}, 3, KNOB / 2, {}});
        engine::RectTransform& k = knob.Transform();
        // Each track has its own knob, pinned to the left end for off and to the right for on, so
        // swapping the tracks also moves the knob.
        const float side = track == &on ? 1.f : 0.f;
        k.anchorMin = k.anchorMax = {side, 0.5f};
        k.sizeDelta = {KNOB, KNOB};
        k.anchoredPosition = {track == &on ? -(inset + KNOB / 2) : inset + KNOB / 2, 1};
    }
    engine::Toggle& toggle = row.AddComponent<engine::Toggle>();
    toggle.graphic = &on;
    // The switch is built showing off, with only the lower track in view.
    on.SetActive(false);
    return toggle;
}

Velquor::DialogFrame ScreenBuild::Frame(Velquor::UIDialog& dialog, std::string titleKey, bool withClose,
                                        bool banner) {
    const UITheme& t = Theme();
    // The clips are tied to the panel by its path, before either branch has built it, so the panel
    // must end up at that path in both.
    Velquor::DialogClips::Attach(dialog, UIBuild::PANEL_PATH);
    if (banner) {
        Velquor::DialogFrame frame = UIBuild::Frame(dialog, titleKey, withClose, t);
        // With an empty key no LocalizedText is added, so nothing here competes with the title the
        // screen sets. The key is moved only now, after the frame was built from it.
        if (!titleKey.empty()) Localized(*frame.title).SetKey(std::move(titleKey));
        return frame;
    }
    // The standard frame's shape without the banner: the content starts below a margin.
    engine::Object& root = dialog.GetObject();
    root.AddComponent<engine::Image>().color = t.GetColor("backdrop");
    engine::Object& center = UIBuild::Node(root, "Center");
    engine::RectTransform& area = center.Transform();
    area.Stretch();
    // Stretch() must come first: this then pulls the horizontal anchors together at the middle,
    // while the vertical ones stay at the edges. The result is a full-height strip, dialog_width
    // wide, in which the panel is centred.
    area.anchorMin.x = area.anchorMax.x = 0.5f;
    area.sizeDelta.x = t.GetConstant("dialog_width");
    center.AddComponent<Velquor::CenterContainer>();
    // In this branch titleKey is not used and frame.title is not set, so callers must not touch
    // the title; the same goes for frame.close without withClose.
    Velquor::DialogFrame frame;
    engine::Object& panel = UIBuild::Panel(center, "Panel", "dialog", t);
    // Only the width is fixed; with a minimum of 0 the height follows the content.
    UIBuild::Element(panel).minSize = {t.GetConstant("dialog_width"), 0};
    frame.panel = &panel;
    auto& column = UIBuild::Add<Velquor::VBoxContainer>(panel, "Column");
    column.separation = t.GetConstant("spacing") * 1.5f;
    // An empty spacer where the banner would be, which also keeps the first row clear of the close
    // button.
    UIBuild::Element(UIBuild::Node(column.GetObject(), "Top")).minSize = {0, t.GetConstant("margin") + 24};
    auto& content = UIBuild::Add<Velquor::VBoxContainer>(column.GetObject(), "Content");
    content.separation = t.GetConstant("spacing");
    frame.content = &content.GetObject();
    if (withClose) {
        frame.close = &UIBuild::IconButton(panel, "Close", "icon_close", "icon", t);
        engine::Object& close = frame.close->GetObject();
        // The button is a child of the panel but not part of its layout; otherwise the panel would
        // place it like content and ignore the corner anchors below.
        UIBuild::Element(close).ignoreLayout = true;
        engine::RectTransform& r = close.Transform();
        r.anchorMin = r.anchorMax = {1, 1};
        r.sizeDelta = {UITheme::MIN_TOUCH_SIZE, UITheme::MIN_TOUCH_SIZE};
        r.anchoredPosition = {-t.GetConstant("spacing") * 0.5f, -t.GetConstant("spacing") * 0.5f};
    }
    return frame;
}

engine::Object& ScreenBuild::Badge(engine::Object& target, float size) {
    // The light ring is 6 wider than the dot, which leaves a rim of 3 all round: 28 against 22 at
    // the default size. It sets the dot off from whatever lies beneath.
    engine::Object& ring = Pill(target, "Badge", Theme().GetColor("knob"), size + 6);
    UIBuild::Element(ring).ignoreLayout = true;
    engine::RectTransform& r = ring.Transform();
    r.anchorMin = r.anchorMax = {1, 1};
    r.sizeDelta = {size + 6, size + 6};
    // Pulled inwards from the corner by 0.4 of the size, 8.8 for the default 22.
    r.anchoredPosition = {-size * 0.4f, -size * 0.4f};
    engine::Object& dot = Pill(ring, "Dot", Theme().GetColor("danger"), size);
    dot.Transform().sizeDelta = {size, size};
    ring.SetActive(false);
    // The ring is the dot's parent, so switching the returned object shows or hides both.
    return ring;
}

engine::Object& ScreenBuild::Layer(engine::Object& parent, const char* name, float inset) {
    engine::Object& o = Velquor::UIBuild::Node(parent, name);
    o.Transform().Stretch();
    // Once stretched, sizeDelta is the difference from the parent's size: an inset of 10 gives
    // -20, so a parent 300 wide gets a layer 280 wide with 10 free on each side. Before Stretch()
    // it would not mean this.
    o.Transform().sizeDelta = {-2 * inset, -2 * inset};
    return o;
}

}  // namespace brimlow
