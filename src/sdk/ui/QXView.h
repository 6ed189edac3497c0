// SPDX-License-Identifier: MIT
#pragma once

// QXView: the base of the SDK's dialogs (separate from the game's dialog framework).
//   - Show: active at once, fitted to the safe area, made the top dialog; the before- and
//     after-show callbacks run at once, the BeforeShow and AfterShow hooks a frame later
//   - Close: the son (else the parent) dialog comes back, the after-close callback runs, hidden
//   - JumpTo: closes this one and shows another, without the after-close callback
//   - the back key closes a shown dialog that has no floating dialog over it; one press closes
//     one dialog
// Relations between dialogs are borrowed pointers; a dialog that goes takes itself out of them.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Task.h"
#include "sdk/core/Callback.h"

namespace engine {
class Object;
}

namespace QX {

class QXView : public engine::Component {
public:
    // The screen's safe area in pixels, origin at the bottom-left (y up). The whole screen
    // unless the platform (or a test) installs another answer.
    using SafeAreaProvider = std::function<engine::Rect(engine::Vec2 screenSize)>;
    static void SetSafeAreaProvider(SafeAreaProvider provider);
    static engine::Rect SafeArea(engine::Vec2 screenSize);

    QXView* parentDialog = nullptr;
    QXView* sonDialog = nullptr;
    std::vector<QXView*> floatSonDialog;
    Callback<> JumpToCallback;
    Callback<> beforeShowCallback;
    Callback<> afterShowCallback;
    Callback<> afterCloseCallback;
    Callback<> afterJumpToCallback;
    bool isAdaptive = false;

    virtual void SignInFloatParentDialog(QXView* parent);
    virtual void SignInFloatSonDialog(QXView* floatson);
    virtual void SignOutFloatSonDialog(QXView* floatson);
    virtual void MakeRelationship();
    virtual void AdaptiveScreen();
    virtual void Show(bool playAnim);
    virtual void BeforeShow() {}
    virtual void AfterShow() {}
    virtual void Close(bool playAnim);
    virtual void DoAfterClose();
    virtual void AfterClose() {}
    virtual void BackKey();
    virtual void JumpTo(QXView* targetdialog);
    virtual void CloseToJump(bool playAnim);
    virtual void DoCloseToJump();
    virtual void DoClose() { BackKey(); }
    virtual void InitWidgets();

    bool GetDialogActiveSelf() const;
    bool IsShow() const { return GetDialogActiveSelf(); }
    void SetSonDialog(QXView* son);
    const std::vector<QXView*>& GetFloatSonDialog() const { return floatSonDialog; }
    void ClearFloatSonDialog() { floatSonDialog.clear(); }
    // Adds the action to the button's clicks when there is a button.
    static void SetBtnOnClick(engine::Object* btn, std::function<void()> onclik);

    // "name (type)", as the log shows a dialog.
    std::string ToString() const;

    void Update() override;
    void OnDestroy() override;
    // Drops every reference to a dialog that is going (it calls this on its relations).
    virtual void Forget(const QXView* gone);

protected:
    // Show's step right after AdaptiveScreen.
    virtual void AfterAdaptive() {}
    // Once a frame while shown; the consent dialog answers the back key with nothing.
    virtual void CheckBackKey();
    // The anchors (min, max) that fit a rect of a full-screen parent to the safe area.
    std::pair<engine::Vec2, engine::Vec2> SafeAnchors() const;

private:
    engine::Task BeforeShowTask();
    engine::Task AfterShowTask();
};

// Invokes a callback once and clears it (it may set a new one while running).
void InvokeOnce(Callback<>& callback);

}  // namespace QX
