// SPDX-License-Identifier: MIT
// Sections: safe area · show · close and jump · back key · relations.
#include "sdk/ui/QXView.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "sdk/core/EngineRun.h"
#include "sdk/core/TypeName.h"
#include "sdk/ui/CurrentTopDialog.h"

namespace QX {

namespace {

// Takes a dialog through showing, closing, jumping and the back key, and keeps the pointers
// between related dialogs in step. Show activates and fits the object, resets the links to its
// sons, makes it the top dialog and starts two tasks; closing and jumping run the stored callbacks
// and then hide the object without destroying it. The safe area provider and the last back press
// are shared by all dialogs.
QXView::SafeAreaProvider& Provider() {
    static QXView::SafeAreaProvider provider;
    return provider;
}

// The frame whose back-key press an SDK dialog already took: one press closes one dialog.
// The run's serial tells engines apart (a later one may sit at the same address).
struct BackPress {
    std::uint64_t run = 0;
    std::uint64_t frame = 0;
};
// Closing a floating dialog empties the list of the one beneath, which could otherwise take the
// same press later in that frame.
BackPress lastBackPress;

}  // namespace

void InvokeOnce(Callback<>& callback) {
    const Callback<> once = std::move(callback);
    // Cleared before the call, since a callback stored while once runs must survive. It also
    // avoids relying on what the move left behind.
    callback.Clear();
    if (once) once();
}

// ---- safe area ----

void QXView::SetSafeAreaProvider(SafeAreaProvider provider) {
    Provider() = std::move(provider);
}

engine::Rect QXView::SafeArea(engine::Vec2 screenSize) {
    if (Provider()) return Provider()(screenSize);
    return {0, 0, screenSize.x, screenSize.y};
}

std::pair<engine::Vec2, engine::Vec2> QXView::SafeAnchors() const {
    const engine::Vec2 screen = GetEngine().ScreenSize();
    // Without a screen size there is nothing to divide by, so the whole parent is used.
    if (screen.x <= 0 || screen.y <= 0) return {{0, 0}, {1, 1}};
    const engine::Rect safe = SafeArea(screen);
    // On a screen of 1000 by 2000, a safe rect {0, 100, 1000, 1800} gives min {0, 0.05} and max
    // {1, 0.95}.
    const auto fraction = [](float v, float size) { return std::clamp(v / size, 0.0f, 1.0f); };
    return {{fraction(safe.x, screen.x), fraction(safe.y, screen.y)},
            {fraction(safe.x + safe.w, screen.x), fraction(safe.y + safe.h, screen.y)}};
}

void QXView::AdaptiveScreen() {
    // Fitted once per dialog: later calls keep the first anchors.
    if (isAdaptive) return;
    const auto [min, max] = SafeAnchors();
    GetObject().Transform().SetAnchors(min, max);
    isAdaptive = true;
}

// ---- show ----

void QXView::Show(bool /*playAnim*/) {
    GetObject().SetActive(true);
    AdaptiveScreen();
    AfterAdaptive();
    // Sons from an earlier showing are dropped, as a leftover floating one would keep blocking the
    // back key.
    sonDialog = nullptr;
    floatSonDialog.clear();
    MakeRelationship();
    // Started last, so the callbacks find the dialog active, fitted and registered as top.
    StartTask(BeforeShowTask());
    StartTask(AfterShowTask());
}

engine::Task QXView::BeforeShowTask() {
    InvokeOnce(beforeShowCallback);
    co_await engine::NextFrame();
    BeforeShow();
}

engine::Task QXView::AfterShowTask() {
    InvokeOnce(afterShowCallback);
    co_await engine::NextFrame();
    AfterShow();
}

void QXView::MakeRelationship() {
    if (CurrentTopDialog* top = CurrentTopDialog::Instance()) top->mCurrentTopDialog = this;
}

bool QXView::GetDialogActiveSelf() const {
    return GetObject().IsActiveSelf();
}

// ---- close and jump ----

void QXView::Close(bool /*playAnim*/) {
    DoAfterClose();
}

void QXView::DoAfterClose() {
    if (sonDialog != nullptr)
        sonDialog->Show(true);
    else if (parentDialog != nullptr)
        parentDialog->Show(true);
    InvokeOnce(afterCloseCallback);
    AfterClose();
    GetObject().SetActive(false);
}

void QXView::JumpTo(QXView* targetdialog) {
    // Replaces whatever JumpToCallback held. The target is borrowed and must still exist when the
    // jump runs.
    JumpToCallback = [targetdialog] {
        if (targetdialog != nullptr) targetdialog->Show(true);
    };
    CloseToJump(true);
}

void QXView::CloseToJump(bool /*playAnim*/) {
    DoCloseToJump();
}

void QXView::DoCloseToJump() {
    // The target is shown while this dialog is still active. afterCloseCallback is not touched and
    // stays stored for a later Close.
    InvokeOnce(JumpToCallback);
    InvokeOnce(afterJumpToCallback);
    AfterClose();
    GetObject().SetActive(false);
}

void QXView::InitWidgets() {
    GetObject().SetActive(false);
}

void QXView::SetBtnOnClick(engine::Object* btn, std::function<void()> onclik) {
    if (btn == nullptr) return;
    if (auto* button = btn->GetComponent<engine::Button>()) button->AddListener(std::move(onclik));
}

std::string QXView::ToString() const {
    return GetObject().name + " (" + DemangledName(typeid(*this)) + ")";
}

// ---- back key ----

void QXView::Update() {
    if (IsShow()) CheckBackKey();
}

void QXView::CheckBackKey() {
    engine::Engine& engine = GetEngine();
    if (!engine.GetInput().BackPressed() || !floatSonDialog.empty()) return;
    const BackPress press{EngineRun::Current(), engine.GetClock().FrameCount()};
    if (lastBackPress.run == press.run && lastBackPress.frame == press.frame) return;
    // Noted before BackKey runs, so the press counts as used even when an override closes nothing.
    lastBackPress = press;
    BackKey();
}

void QXView::BackKey() {
    // Checked again because DoClose comes here without passing through CheckBackKey.
    if (floatSonDialog.empty()) Close(true);
}

// ---- relations ----

void QXView::SetSonDialog(QXView* son) {
    sonDialog = son;
    if (son != nullptr) son->parentDialog = this;
}

void QXView::SignInFloatParentDialog(QXView* /*parent*/) {}

void QXView::SignInFloatSonDialog(QXView* floatson) {
    if (floatson == nullptr || floatson == this) return;
    // Signing in twice keeps a single entry, though the son's parent link is set again.
    if (std::find(floatSonDialog.begin(), floatSonDialog.end(), floatson) == floatSonDialog.end())
        floatSonDialog.push_back(floatson);
    floatson->SignInFloatParentDialog(this);
}

void QXView::SignOutFloatSonDialog(QXView* floatson) {
    std::erase(floatSonDialog, floatson);
}

void QXView::Forget(const QXView* gone) {
    if (parentDialog == gone) parentDialog = nullptr;
    if (sonDialog == gone) sonDialog = nullptr;
    std::erase(floatSonDialog, gone);
}

void QXView::OnDestroy() {
    for (QXView* related : {parentDialog, sonDialog})
        if (related != nullptr) related->Forget(this);
    // Walks a copy, because Forget is virtual and an override may change the list meanwhile.
    for (QXView* son : std::vector<QXView*>(floatSonDialog)) son->Forget(this);
    // A pointer left here would make the next dialog sign in with a destroyed one.
    if (CurrentTopDialog* top = CurrentTopDialog::Existing();
        top != nullptr && top->mCurrentTopDialog == this)
        top->mCurrentTopDialog = nullptr;
}

}  // namespace QX
