// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "ui/framework/Containers.h"
#include "ui/framework/UIBuild.h"
#include "ui/framework/UITheme.h"

namespace Velquor {
namespace {

using engine::Rect;
using engine::Vec2;

// Checks the layout containers by building small object trees, stepping a frame and comparing the
// resulting rects with sums worked out by hand. Root makes the container under test, Box adds
// children with known minimums, and In turns a child's transform into the top-left coordinates the
// expectations use. A changed property shows in the rects only after a frame has been stepped, so
// the tests go round in the order change, Settle, read. The last two tests leave the arithmetic
// and check themed buttons and the theme's lookups by name.
class ContainersTest : public test::UiTest {
protected:
    // A container of the given size at the canvas's top-left corner.
    template <class C>
    C& Root(Vec2 size) {
        engine::Object& o = engine->GetScene().CreateObject("root", canvas);
        // With both anchors on one point, sizeDelta is the whole size rather than an addition to a
        // stretched one. The pivot on the same corner makes the container grow right and down from
        // there.
        o.Transform().anchorMin = o.Transform().anchorMax = {0, 1};
        o.Transform().pivot = {0, 1};
        o.Transform().sizeDelta = size;
        return o.AddComponent<C>();
    }
    // A child with only a minimum size.
    engine::Object& Box(engine::Object& parent, const std::string& name, Vec2 min) {
        engine::Object& o = UIBuild::Node(parent, name);
        UIBuild::Element(o).minSize = min;
        return o;
    }
    // A child's rect in its container: x, y from the top-left corner, y downwards.
    static Rect In(const engine::Object& child) {
        const engine::RectTransform& t = child.Transform();
        const Rect parent = t.ParentRect();
        const Vec2 p = t.LocalPosition();
        const Vec2 size = t.Size();
        // LocalPosition is where the pivot lies, with y upwards, so the pivot's share of the size
        // is taken off to reach the left edge and the rest added to reach the top. A 100 by 50
        // child with a centred pivot at (150, -25), in a parent whose left and top edges are at 0,
        // gives x = 150 - 50 = 100 and y = 0 - (-25 + 25) = 0.
        return {p.x - t.pivot.x * size.x - parent.x, parent.y + parent.h - (p.y + (1 - t.pivot.y) * size.y), size.x,
                size.y};
    }
    // One frame is enough for a layout, nested containers included; reading a rect before it would
    // give the old one.
    void Settle() { engine->StepFrames(1); }
};

TEST_F(ContainersTest, AColumnStacksItsChildrenAndSharesTheSpareHeightByRatio) {
    auto& column = Root<VBoxContainer>({300, 500});
    column.separation = 10;
    engine::Object& a = Box(column.GetObject(), "a", {100, 50});
    engine::Object& b = Box(column.GetObject(), "b", {80, 40});
    engine::Object& c = Box(column.GetObject(), "c", {0, 30});
    UIBuild::Element(b).expand = true;
    UIBuild::Element(c).expand = true;
    UIBuild::Element(c).stretchRatio = 3;
    // In a column, fill works across the width: without it the child keeps its minimum of 100 and
    // is centred, at (300 - 100) / 2 = 100.
    UIBuild::Element(a).fill = false;
    Settle();
    // 500 - 120 used - 20 of gaps leaves 360: b takes a quarter, c three quarters.
    EXPECT_EQ(In(a), (Rect{100, 0, 100, 50})) << "not filling: its own width, centred";
    // b gets 360 / 4 = 90 on top of its minimum of 40, and starts below a and one gap, at 50 + 10.
    EXPECT_EQ(In(b), (Rect{0, 60, 300, 130}));
    // c gets 270 on top of 30 and starts at 60 + 130 + 10 = 200, so it ends exactly at the
    // column's 500.
    EXPECT_EQ(In(c), (Rect{0, 200, 300, 300}));
    // The widest child decides the width, while the heights and both gaps add up: 50 + 40 + 30 +
    // 20 = 140. Spare height handed to expanders does not count.
    EXPECT_EQ(column.MinimumSize(0), (Vec2{100, 140}));

    // Without expanders the children sit at the start, centre or end.
    UIBuild::Element(b).expand = UIBuild::Element(c).expand = false;
    // Alignment matters once no child takes the spare height, hence the expanders are switched off
    // first.
    column.alignment = BoxContainer::Align::End;
    Settle();
    // All 360 of spare height lies above the children, so the last one ends at the bottom: 500 -
    // 30 = 470.
    EXPECT_EQ(In(c).y, 470);
    column.alignment = BoxContainer::Align::Center;
    Settle();
    // Centred, half of the 360 lies above the first child.
    EXPECT_EQ(In(a).y, 180);
}

TEST_F(ContainersTest, ARowGivesEachChildItsWidthAndTheExpandingOnesTheRest) {
    auto& row = Root<HBoxContainer>({600, 100});
    row.separation = 20;
    engine::Object& icon = Box(row.GetObject(), "icon", {88, 88});
    engine::Object& middle = Box(row.GetObject(), "middle", {0, 20});
    engine::Object& end = Box(row.GetObject(), "end", {120, 60});
    UIBuild::Element(middle).expand = true;
    UIBuild::Element(end).fill = false;
    Settle();
    EXPECT_EQ(In(icon), (Rect{0, 0, 88, 100}));
    // The rest is 600 - 88 - 120 - 2 * 20 = 352, and the middle starts after the icon and one gap,
    // at 88 + 20.
    EXPECT_EQ(In(middle), (Rect{108, 0, 352, 100}));
    // Starts at 108 + 352 + 20 = 480. Not filling, it keeps its height of 60 and is centred in the
    // row: (100 - 60) / 2 = 20.
    EXPECT_EQ(In(end), (Rect{480, 20, 120, 60}));
    // Widths and gaps add up to 88 + 0 + 120 + 40, and the tallest child gives the 88.
    EXPECT_EQ(row.MinimumSize(0), (Vec2{248, 88}));
}

TEST_F(ContainersTest, ALongLabelWrapsAndGrowsItsRowAndAShorterTextShrinksItAgain) {
    auto& column = Root<VBoxContainer>({360, 800});
    column.separation = 8;
    engine::Text& label = UIBuild::Label(column.GetObject(), "label", "Kurz", "body");
    engine::Object& below = Box(column.GetObject(), "below", {0, 40});
    Settle();
    // The line height depends on the font, so it is measured here and the later expectations are
    // stated relative to it.
    const float oneLine = In(label.GetObject()).h;
    ASSERT_GT(oneLine, 20);
    EXPECT_EQ(In(below).y, oneLine + 8);

    label.text = "Spielfeld für Linkshänderinnen und Linkshänder spiegeln";
    Settle();
    const Rect grown = In(label.GetObject());
    EXPECT_GT(grown.h, oneLine * 2.5f) << "three lines at 360 wide";
    EXPECT_EQ(grown.w, 360);
    EXPECT_LE(label.PreferredSize().x, 360.5f) << "the lines fit the width";
    EXPECT_EQ(In(below).y, grown.h + 8) << "the next row moved down instead of being overlapped";

    // The height has to come from the present text and width; a label that kept its largest height
    // so far would fail here.
    label.text = "Kurz";
    Settle();
    EXPECT_EQ(In(label.GetObject()).h, oneLine);

    // A one-line label is as wide as its text: a row holding it grows.
    auto& row = UIBuild::Add<HBoxContainer>(column.GetObject(), "row");
    // The last argument switches wrapping off. A wrapping label could be squeezed narrower, so
    // only this kind passes its full text width up as a minimum.
    engine::Text& word = UIBuild::Label(row.GetObject(), "word", "Linkshänderinnen", "body", false);
    Settle();
    EXPECT_NEAR(In(word.GetObject()).w, word.PreferredSize().x, 0.5f);
    EXPECT_GT(row.MinimumSize(0).x, 100);
}

TEST_F(ContainersTest, HiddenChildrenTakeNoRoomAndDecorationsAreLeftWhereTheyAre) {
    auto& column = Root<VBoxContainer>({200, 400});
    engine::Object& a = Box(column.GetObject(), "a", {0, 50});
    engine::Object& b = Box(column.GetObject(), "b", {0, 50});
    engine::Object& badge = Box(column.GetObject(), "badge", {30, 30});
    // Keeps the badge out of both the stacking and the sum of heights, so its position stays
    // whatever is set by hand.
    UIBuild::Element(badge).ignoreLayout = true;
    badge.Transform().anchoredPosition = {170, -5};
    Settle();
    EXPECT_EQ(In(b).y, 50);
    a.SetActive(false);
    Settle();
    // With a hidden, b moves up to the top: the hidden child gives up its height.
    EXPECT_EQ(In(b).y, 0);
    EXPECT_EQ(badge.Transform().anchoredPosition, (Vec2{170, -5}));
}

TEST_F(ContainersTest, NothingIsLaidOutAgainUntilSomethingThatSizesItChanges) {
    auto& column = Root<VBoxContainer>({200, 400});
    engine::Object& a = Box(column.GetObject(), "a", {0, 50});
    Settle();
    // Writing a child's position does not count as a change that sizes the container, so the 33
    // has to survive the five frames below.
    a.Transform().anchoredPosition.x += 33;  // an animation moving it, say
    engine->StepFrames(5);
    EXPECT_EQ(In(a).x, 33) << "at rest the tree is left alone";
    column.GetObject().Transform().sizeDelta.x = 300;
    Settle();
    // Resizing the container does bring a new layout, which also puts the shifted child back to x
    // = 0.
    EXPECT_EQ(In(a), (Rect{0, 0, 300, 50}));
    column.separation = 4;
    Box(column.GetObject(), "b", {0, 10});
    Settle();
    // The new child lies below a's 50 and the new gap of 4.
    EXPECT_EQ(In(*column.GetObject().Find("b")).y, 54);
}

TEST_F(ContainersTest, NestedContainersPassTheirMinimumsUpAndTheirRectsDown) {
    // A panel (margins) around a column holding a grid and a centred box.
    auto& panel = Root<MarginContainer>({500, 600});
    // The order is left, top, right, bottom: the column starts at (10, 20) and is left with 500 -
    // 40 = 460 by 600 - 60 = 540.
    panel.margins = {10, 20, 30, 40};
    auto& column = UIBuild::Add<VBoxContainer>(panel.GetObject(), "column");
    column.separation = 5;
    auto& grid = UIBuild::Add<GridContainer>(column.GetObject(), "grid");
    grid.columns = 2;
    grid.hSeparation = 10;
    grid.vSeparation = 6;
    engine::Object& c00 = Box(grid.GetObject(), "c00", {100, 30});
    engine::Object& c01 = Box(grid.GetObject(), "c01", {50, 40});
    engine::Object& c10 = Box(grid.GetObject(), "c10", {120, 20});
    engine::Object& c11 = Box(grid.GetObject(), "c11", {60, 10});
    // One expanding cell widens its whole grid column, so c11 below it gets the wide cell too.
    UIBuild::Element(c01).expand = true;
    UIBuild::Element(c11).fill = false;
    auto& centre = UIBuild::Add<CenterContainer>(column.GetObject(), "centre");
    UIBuild::Element(centre.GetObject()).minSize = {0, 100};
    engine::Object& dot = Box(centre.GetObject(), "dot", {20, 20});
    Settle();

    EXPECT_EQ(In(column.GetObject()), (Rect{10, 20, 460, 540}));
    // Columns 120 and 60 wide; the second expands to the rest of 460.
    EXPECT_EQ(In(c00), (Rect{0, 0, 120, 40}));
    // The second column starts at 120 + 10 and takes 460 - 130 = 330.
    EXPECT_EQ(In(c01), (Rect{130, 0, 330, 40}));
    // The second row starts below the first row's 40 and the gap of 6. It is 20 high, the larger
    // of 20 and 10.
    EXPECT_EQ(In(c10), (Rect{0, 46, 120, 20}));
    // The cell is 330 by 20 at (130, 46), so x = 130 + (330 - 60) / 2 = 265 and y = 46 + (20 - 10)
    // / 2 = 51.
    EXPECT_EQ(In(c11), (Rect{265, 51, 60, 10})) << "not filling: centred in its cell";
    // The grid is 40 + 6 + 20 = 66 high, followed by the column's gap of 5.
    EXPECT_EQ(In(centre.GetObject()).y, 66 + 5);
    // Nothing expands downwards, so the centring box keeps its minimum height of 100: (460 - 20) /
    // 2 = 220 and (100 - 20) / 2 = 40.
    EXPECT_EQ(In(dot), (Rect{220, 40, 20, 20}));
    // The width is the grid's 120 + 10 + 60 plus the side margins. The height adds the grid, the
    // gap, the box's own minimum of 100 and the margins of 20 and 40.
    EXPECT_EQ(panel.MinimumSize(0), (Vec2{190 + 40, 66 + 5 + 100 + 60}));
}

TEST_F(ContainersTest, AThemedButtonGrowsWithItsTextAndIsNeverSmallerThanATouchTarget) {
    auto& row = Root<HBoxContainer>({700, 200});
    engine::Object& small = UIBuild::Button(row.GetObject(), "ok", "OK", "primary").GetObject();
    engine::Object& wide = UIBuild::Button(row.GetObject(), "long", "Statistiken zurücksetzen", "secondary").GetObject();
    engine::Object& icon = UIBuild::IconButton(row.GetObject(), "close", "icon_close", "icon").GetObject();
    // A filling child would be stretched to the row's height of 200, and the checks would no
    // longer see the buttons' own heights.
    for (engine::Object* o : {&small, &wide, &icon}) UIBuild::Element(*o).fill = false;
    Settle();
    EXPECT_GE(In(small).w, UITheme::MIN_TOUCH_SIZE);
    EXPECT_GE(In(small).h, UITheme::MIN_TOUCH_SIZE);
    engine::Text& label = *wide.Find("Label")->GetComponent<engine::Text>();
    EXPECT_GT(In(wide).w, label.PreferredSize().x + 40) << "text plus padding";
    // Without a text to grow with, the icon button is exactly the minimum size, not merely at
    // least that.
    EXPECT_EQ(In(icon).w, UITheme::MIN_TOUCH_SIZE);
    EXPECT_EQ(In(icon).h, UITheme::MIN_TOUCH_SIZE);
}

TEST_F(ContainersTest, TheThemeAnswersByNameAndNamesWhatItLacksOnce) {
    const UITheme& theme = UITheme::Standard();
    EXPECT_EQ(theme.GetFontSize("title"), 44);
    EXPECT_EQ(theme.GetLabel("title").fontSize, 44);
    EXPECT_TRUE(theme.GetLabel("title").bold);
    for (const char* name : {"primary", "secondary", "danger", "icon"}) {
        EXPECT_GE(theme.GetButton(name).minSize.x, UITheme::MIN_TOUCH_SIZE) << name;
        EXPECT_GE(theme.GetButton(name).minSize.y, UITheme::MIN_TOUCH_SIZE) << name;
    }
    // The names asked for so far exist in the standard theme, so no lookup has been reported.
    EXPECT_TRUE(FrameworkLines().empty());

    UITheme custom;
    EXPECT_EQ(custom.GetColor("no such colour"), engine::BLACK);
    // Asked twice on purpose: the fallback comes back both times, but the list below holds a
    // single line for this colour.
    EXPECT_EQ(custom.GetColor("no such colour"), engine::BLACK);
    EXPECT_EQ(custom.GetPanel("nothing").cornerRadius, 0);
    EXPECT_EQ(FrameworkLines(), (std::vector<std::string>{
                                    "[Velquor] [debug:DATA_ERROR] the UI theme has no colour \"no such colour\"",
                                    "[Velquor] [debug:DATA_ERROR] the UI theme has no panel style \"nothing\""}));
    custom.SetButton("tiny", {{}, {}, {10, 10}});
    // A minimum of 10 by 10 is raised to the touch size when the style is read back, so a theme
    // cannot make a button too small to hit.
    EXPECT_EQ(custom.GetButton("tiny").minSize, (Vec2{88, 88}));
}

}  // namespace
}  // namespace Velquor
