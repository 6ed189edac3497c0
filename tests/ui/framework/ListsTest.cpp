// SPDX-License-Identifier: MIT
// The list helpers: the scroll control that hides rows out of view, the list filler and the
// frame-rate display.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Resources.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "ui/framework/ShowFPS.h"
#include "ui/framework/UIListManager.h"
#include "ui/framework/UIStatusController.h"
#include "ui/framework/VerticalScrollControl.h"

namespace Velquor {
namespace {

// Builds a scrolling list by hand, moves its items directly and reads which rows the scroll
// control has left switched on. List stores scroll and items in the fixture, so Shown and AllShown
// speak of the list built last. Rows are switched over several frames, so a test has to step
// enough of them after a scroll before it reads the result. The later tests fill a list from a
// registered template and switch the frame-rate display with a key.
class ListsTest : public test::UiTest {
protected:
    // A 500 high window over `rows` rows of 100, row i centred at -(50 + 100 i).
    VerticalScrollControl& List(int rows, bool listen = true) {
        engine::Scene& scene = engine->GetScene();
        engine::Object& window = scene.CreateObject("window", canvas);
        window.Transform().sizeDelta = {400, 500};
        scroll = &window.AddComponent<engine::ScrollView>();
        // Set to true so that a test can see the control turn it off.
        scroll->horizontal = true;
        items = &scene.CreateObject("items", &window);
        items->Transform().anchorMin = {0, 1};
        items->Transform().anchorMax = {1, 1};
        // Hung from its top edge, the items object moves up as its y grows, so a positive y means
        // scrolled down by that much.
        items->Transform().pivot = {0.5f, 1};
        items->Transform().sizeDelta = {0, 100.f * static_cast<float>(rows)};
        scroll->content = items;
        for (int i = 0; i < rows; ++i) {
            engine::Object& row = scene.CreateObject("row" + std::to_string(i), items);
            row.Transform().anchorMin = row.Transform().anchorMax = {0.5f, 1};
            row.Transform().anchoredPosition = {0, -50.f - 100.f * static_cast<float>(i)};
            // The control switches this child, not the row, so a hidden row keeps its place in the
            // list. Shown relies on it being the row's first child.
            scene.CreateObject("content", &row);
        }
        auto& control = window.AddComponent<VerticalScrollControl>();
        control.addVisibleListener = listen;
        control.mScrollRect = scroll;
        control.viewPort = &window;
        control.itemsParent = items;
        control.verticalItemHeight = 100;
        control.VerticalItemSpacing = 0;
        // The fields above can only be set after AddComponent, so this first frame comes after
        // them; the tests read values the control has worked out by then.
        engine->StepFrames(1);
        return control;
    }
    bool Shown(int row) const { return items->Children()[static_cast<std::size_t>(row)]->Children().front()->IsActiveSelf(); }
    std::vector<bool> AllShown() const {
        std::vector<bool> out;
        for (std::size_t i = 0; i < items->Children().size(); ++i) out.push_back(Shown(static_cast<int>(i)));
        return out;
    }

    engine::ScrollView* scroll = nullptr;
    engine::Object* items = nullptr;
};

TEST_F(ListsTest, TheWindowShowsItsRowsAndOneRowOfMarginEachSide) {
    VerticalScrollControl& control = List(12);
    EXPECT_EQ(control.canShowVerticalItemNum, 7) << "500 / 100, plus 2";
    EXPECT_FALSE(scroll->horizontal) << "a vertical list only";
    EXPECT_EQ(AllShown(), std::vector<bool>(12, true)) << "nothing changes before a scroll";

    // Scrolled down by 300: rows whose position plus 300 lies strictly in (-650, 50) stay.
    items->Transform().anchoredPosition.y = 300;
    // Twelve rows at two a frame take six frames; eight leave some room. Row 2 ends at -250 + 300
    // = 50 and row 9 at -950 + 300 = -650, both on an edge and hidden, while rows 3 to 8 lie
    // between -50 and -550.
    engine->StepFrames(8);
    EXPECT_EQ(AllShown(), (std::vector<bool>{false, false, false, true, true, true, true, true, true, false, false, false}));

    // Exactly on the edges: row 0 at 50 and row 7 at -650 are both hidden.
    items->Transform().anchoredPosition.y = 100;
    engine->StepFrames(8);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_TRUE(Shown(6));
    EXPECT_FALSE(Shown(7));
}

TEST_F(ListsTest, APassHandlesTwoRowsAFrameAndAScrollReplacesARunningPass) {
    // Without the listener, the call to SetItemsVisible below is the only thing that starts a
    // pass, so the rows done in each frame can be counted.
    VerticalScrollControl& control = List(3, false);
    items->Transform().sizeDelta.y = 3000;  // room to scroll the three rows out of view
    // Puts the rows at 950, 850 and 750, all beyond the upper edge of 50.
    items->Transform().anchoredPosition.y = 1000;
    control.SetItemsVisible({0, 0});
    EXPECT_EQ(AllShown(), (std::vector<bool>{false, false, true})) << "the first two at once";
    engine->StepFrames(1);
    EXPECT_EQ(AllShown(), (std::vector<bool>{false, false, false})) << "the third the next frame";

    // Replaces scroll and items in the fixture, so the checks from here on read the new list of
    // twenty rows.
    VerticalScrollControl& longer = List(20);
    items->Transform().anchoredPosition.y = 1500;
    // Two frames reach only a few of the twenty rows, so the next scroll arrives while rows are
    // still waiting.
    engine->StepFrames(2);  // the pass is under way
    items->Transform().anchoredPosition.y = 0;
    // A full pass over twenty rows takes ten frames, so twelve are enough for the new one.
    engine->StepFrames(12);
    std::vector<bool> expected(20, false);
    // At the top, row 5 lies at -550 and is shown, while row 6 lies at -650, on the edge, and is
    // not.
    for (int i = 0; i < 6; ++i) expected[static_cast<std::size_t>(i)] = true;
    EXPECT_EQ(AllShown(), expected) << "the last scroll's pass decided";
    (void)longer;
}

TEST_F(ListsTest, WithoutTheListenerScrollingChangesNothing) {
    List(12, false);
    items->Transform().anchoredPosition.y = 600;
    // More than the six frames a pass over twelve rows would need, so a pass started by mistake
    // would show.
    engine->StepFrames(10);
    EXPECT_EQ(AllShown(), std::vector<bool>(12, true));
}

TEST_F(ListsTest, AListGetsOneNumberedRowPerStatus) {
    engine->GetTemplates().Register("Prefabs/DayRow", [](engine::Scene& scene, engine::Object* parent) -> engine::Object& {
        engine::Object& row = scene.CreateObject("DayRow", parent);
        engine::Object& number = scene.CreateObject("Number", &row);
        number.AddComponent<engine::Text>();
        auto& st = row.AddComponent<UIStatusController>();
        st.uiIndex = &number;
        // Three entries cover the statuses 0 to 2; the list below uses 2 and 0.
        st.statusConfigs.resize(3);
        return row;
    });
    engine::Object& list = engine->GetScene().CreateObject("list", canvas);
    auto& manager = list.AddComponent<UIListManager>();
    manager.uiListParent = &list;
    manager.itemPrefab = "Prefabs/DayRow";
    // The number of entries decides the number of rows, and each entry is that row's status.
    manager.statusConfig = {2, 0};
    engine->StepFrames(1);
    ASSERT_EQ(list.Children().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const engine::Object& row = *list.Children()[i];
        EXPECT_EQ(row.GetComponent<UIStatusController>()->currentStatus, manager.statusConfig[i]);
        // Rows are numbered from 1, although the list is indexed from 0.
        EXPECT_EQ(row.Find("Number")->GetComponent<engine::Text>()->text, std::to_string(i + 1));
    }

    engine::Object& empty = engine->GetScene().CreateObject("empty", canvas);
    auto& none = empty.AddComponent<UIListManager>();
    none.uiListParent = &empty;
    none.itemPrefab = "Prefabs/DayRow";
    // With no statuses set there is nothing to make a row for, even though parent and template are
    // given.
    engine->StepFrames(1);
    EXPECT_TRUE(empty.Children().empty());
}

TEST_F(ListsTest, TheFrameRateShowsOnlyWhenAskedAndMeasuresHalfSeconds) {
    ShowFPS& fps = engine->GetScene().CreateObject("ShowFPS").AddComponent<ShowFPS>();
    engine->RunFor(1);
    EXPECT_EQ(engine->GetScene().Find("FPS"), nullptr) << "off by default";
    // Kept so that the end of the test can check that switching the display off restores the
    // earlier target.
    const int target = engine->TargetFrameRate();

    engine->GetInput().InjectKey(engine::Key::F3);
    engine->StepFrames(1);
    ASSERT_TRUE(fps.IsVisible());
    EXPECT_EQ(engine->TargetFrameRate(), ShowFPS::TARGET_FRAME_RATE);
    // Just over half a second, so one measuring span is complete and f_Fps holds a value.
    engine->RunFor(0.6);
    EXPECT_NEAR(fps.f_Fps, 60, 0.01) << "virtual frames of 1/60 s";
    engine::Object* label = engine->GetScene().Find("FPS");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "FPS:60.00");
    // Later roots are drawn on top, so the label has to be the last one.
    EXPECT_EQ(engine->GetScene().Roots().back(), label) << "drawn over the rest";

    engine->GetInput().InjectKey(engine::Key::F3);
    engine->StepFrames(1);
    // The label is only switched off, so the pointer found earlier is still valid here.
    EXPECT_FALSE(label->IsActiveSelf());
    EXPECT_EQ(engine->TargetFrameRate(), target);
}

}  // namespace
}  // namespace Velquor
