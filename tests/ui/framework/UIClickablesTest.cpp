// SPDX-License-Identifier: MIT
// The components that queue steps: the button, the status controller and the authored queue.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/framework/UIActionManager.h"
#include "ui/framework/UIActionQueue.h"
#include "ui/framework/UIActiveButton.h"
#include "ui/framework/UIStatusController.h"

namespace Velquor {
namespace {

using Type = UIAction::ActionType;
using Journal = std::vector<std::string>;
using test::ProbeDialog;

// Taps or presses the components that feed the action queue and checks which steps result and in
// what order. Input goes in through Tap, Press, SetStatus or Play; the components append steps to
// the shared manager, and running the engine lets those steps play out. The dialogs record their
// hooks in the fixture's journal, which the tests clear after preparing the scene so that it holds
// just the effects of the action under test.
class UIClickablesTest : public test::UiTest {
protected:
    // A 120 x 120 clickable in the middle of the screen, over everything else.
    engine::Object& Clickable(const std::string& name) {
        engine::Object& o = engine->GetScene().CreateObject(name, canvas);
        o.Transform().sizeDelta = {120, 120};
        o.AddComponent<engine::Image>();
        return o;
    }
    // Only the opening and closing ends of the sequences, in order.
    Journal Moves() const {
        // BeforeShow marks the start of an opening and AfterClose the end of a closing, so their
        // order shows whether one dialog was gone before the next appeared. The leading dot and
        // capital letter keep out entries such as "menu.beforeShowCallback".
        Journal out;
        for (const std::string& line : journal)
            if (line.find(".BeforeShow") != std::string::npos || line.find(".AfterClose") != std::string::npos)
                out.push_back(line);
        return out;
    }
};

TEST_F(UIClickablesTest, AButtonCallsItsListenersThenClosesOpensTheLoadingAndOpensInTurn) {
    ProbeDialog& menu = MakeDialog("menu", true);
    ProbeDialog& loading = MakeDialog("loading", true);
    ProbeDialog& options = MakeDialog("options", true);
    ProbeDialog& tip = MakeDialog("tip", false);
    menu.Show(false);
    journal.clear();
    engine::Object& o = Clickable("toOptions");
    UIActiveButton& button = o.AddComponent<UIActiveButton>();
    button.from = {&menu};
    button.loading = &loading;
    button.to = {&options, &tip};
    int clicks = 0;
    // The listener writes into the same journal as the dialogs, which lets its call be ordered
    // against their hooks.
    button.onClick = [&] {
        ++clicks;
        journal.push_back("click");
    };

    Tap(o);
    engine->RunFor(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(journal.front(), "click");
    // The loading dialog opens after the menu has closed and is itself closed before the first
    // target opens; the targets then follow in list order.
    EXPECT_EQ(Moves(), (Journal{"menu.AfterClose-", "loading.BeforeShow", "loading.AfterClose-", "options.BeforeShow",
                                "tip.BeforeShow"}));
    EXPECT_TRUE(options.GetDialogActiveSelf());
    EXPECT_TRUE(tip.GetDialogActiveSelf());
    EXPECT_FALSE(menu.GetDialogActiveSelf());

    // Not interactable: clicks are ignored, Press still works; inactive or disabled: nothing.
    button.interactable = false;
    Tap(o);
    EXPECT_EQ(clicks, 1);
    button.Press();
    EXPECT_EQ(clicks, 2);
    // The two blocking conditions are tried separately: first a disabled button on an active
    // object, then an enabled button on an inactive one.
    button.SetEnabled(false);
    button.Press();
    o.SetActive(false);
    button.SetEnabled(true);
    button.Press();
    EXPECT_EQ(clicks, 2);
    // The accepted Press above queued steps of its own; this lets them play out before the test
    // ends.
    engine->RunFor(2);
}

TEST_F(UIClickablesTest, AButtonWithNoDialogsLeavesTheQueueAlone) {
    UIActiveButton& button = Clickable("plain").AddComponent<UIActiveButton>();
    int completions = 0;
    // Running an empty queue would call this at once, so a count of 0 shows that the button did
    // not run it.
    UIActionManager::Instance()->OnQueueComplete([&] { ++completions; });
    button.Press();
    EXPECT_EQ(completions, 0) << "nothing appended, the queue is not run";
}

TEST_F(UIClickablesTest, AStatusSwitchesItsObjectsOnlyForStatusesItHas) {
    engine::Object& row = Clickable("row");
    engine::Object& crown = engine->GetScene().CreateObject("crown", &row);
    engine::Object& lock = engine->GetScene().CreateObject("lock", &row);
    engine::Object& number = engine->GetScene().CreateObject("number", &row);
    engine::Text& label = engine->GetScene().CreateObject("label", &number).AddComponent<engine::Text>();
    UIStatusController& st = row.AddComponent<UIStatusController>();
    st.uiIndex = &number;
    // In each status the first list is switched on and the second off: status 0 shows the lock and
    // hides the crown, status 1 does the reverse.
    st.statusConfigs = {{{&lock}, {&crown}}, {{&crown}, {&lock}}};
    st.SetStatus(1);
    EXPECT_EQ(st.currentStatus, 1);
    EXPECT_TRUE(crown.IsActiveSelf());
    EXPECT_FALSE(lock.IsActiveSelf());
    // With two statuses, 2 is the first index past the end. A rejected index must leave both the
    // current status and the objects as they were.
    for (int outside : {2, 7, -1}) {
        st.SetStatus(outside);
        EXPECT_EQ(st.currentStatus, 1) << outside;
        EXPECT_TRUE(crown.IsActiveSelf()) << outside;
    }
    st.SetStatus(0);
    EXPECT_FALSE(crown.IsActiveSelf());
    EXPECT_TRUE(lock.IsActiveSelf());
    // uiIndex points at the parent object; the text that changes belongs to its child.
    st.SetIndexText(12);
    EXPECT_EQ(label.text, "12");
}

TEST_F(UIClickablesTest, AClickOnAStatusMovesToItsDialogAndSetsThatDialogsStatus) {
    ProbeDialog& calendar = MakeDialog("calendar", false);
    ProbeDialog& day = MakeDialog("day", true);
    UIStatusController& dayLook = day.GetObject().AddComponent<UIStatusController>();
    // Three entries make 2, the status the click asks for, the last valid index.
    dayLook.statusConfigs.resize(3);
    calendar.Show(false);
    journal.clear();

    engine::Object& cell = Clickable("cell");
    UIStatusController& st = cell.AddComponent<UIStatusController>();
    // Both object lists are empty, so the click shows its effect through the dialogs alone:
    // calendar closes, day opens, and 2 goes to the controller on day's own object, not to this
    // one.
    st.statusConfigs = {{{}, {}, &calendar, nullptr, &day, 2}};
    Tap(cell);
    EXPECT_TRUE(journal.empty()) << "a look switcher unless made interactable";

    st.interactable = true;
    Tap(cell);
    engine->RunFor(1);
    EXPECT_EQ(Moves(), (Journal{"calendar.AfterClose-", "day.BeforeShow"}));
    EXPECT_EQ(dayLook.currentStatus, 2);
    EXPECT_FALSE(UIActionManager::Instance()->IsQueueRunning());
}

TEST_F(UIClickablesTest, AnAuthoredQueuePlaysItsStepsInOrderAndSkipsUnreadableOnes) {
    ProbeDialog& a = MakeDialog("a", true);
    ProbeDialog& b = MakeDialog("b", false);
    UIStatusController& st = engine->GetScene().CreateObject("st", canvas).AddComponent<UIStatusController>();
    st.statusConfigs.resize(2);
    UIActionQueue& queue = engine->GetScene().CreateObject("queue", canvas).AddComponent<UIActionQueue>();
    auto step = [](Type type, UIDialog* dialog, std::string arg = {}, UIStatusController* target = nullptr) {
        UIActionConfig config;
        config.type = type, config.dialog = dialog, config.stController = target, config.arg = std::move(arg);
        return config;
    };
    // Eight authored steps give five queued ones. "soon" and "one" are not numbers and type 17 is
    // not queued either, while " 1" is read as 1 despite its leading blank. Three steps are
    // dropped but two lines are logged.
    queue.actions = {step(Type::DIALOG_OPEN, &a),
                     step(Type::WAIT_FOR_SECONDS, nullptr, "0.3"),
                     step(Type::WAIT_FOR_SECONDS, nullptr, "soon"),
                     step(Type::STATUS_CHANGE, nullptr, "one", &st),
                     step(Type::STATUS_CHANGE, nullptr, " 1", &st),
                     step(Type::DIALOG_CLOSE, &a),
                     step(static_cast<Type>(17), &b),
                     step(Type::DIALOG_OPEN, &b)};
    queue.Play();
    UIActionManager& manager = *UIActionManager::Instance();
    EXPECT_EQ(manager.Queue().size(), 5u);
    EXPECT_EQ(FrameworkLines().size(), 2u) << "the two unreadable steps";
    // This point lies after a's opening and inside the 0.3 second wait, so the close of a and the
    // opening of b are both still to come.
    engine->RunFor(DialogClips::OPEN_LENGTH + 0.2);
    EXPECT_TRUE(a.GetDialogActiveSelf());
    EXPECT_FALSE(b.GetDialogActiveSelf()) << "the wait holds it";
    engine->RunFor(1);
    EXPECT_EQ(st.currentStatus, 1);
    EXPECT_FALSE(a.GetDialogActiveSelf());
    EXPECT_TRUE(b.GetDialogActiveSelf());
    EXPECT_FALSE(manager.IsQueueRunning());
}

}  // namespace
}  // namespace Velquor
