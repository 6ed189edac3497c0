// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Component.h"
#include "engine/Object.h"
#include "sdk/core/Callback.h"
#include "sdk/core/TypeName.h"
#include "ui/framework/DialogKeyFocus.h"

namespace engine {
class Animator;
class Scene;
}  // namespace engine

namespace Velquor {

// Base of every screen and pop-up: shown and hidden through one fixed sequence of states, with
// optional "Open" and "Close" animator states, four hooks and four callbacks.
//
// Show: activate, beforeShowCallback, BeforeShow, open animation, then (settled, IDLE) AfterShow,
// afterShowCallback. Close: beforeCloseCallback, BeforeClose, close animation, deactivate (IDLE),
// AfterClose, afterCloseCallback. Without an animation the whole sequence runs inside the call;
// with one, the dialog waits in the playing state and its per-frame poll (LateUpdate) carries
// on. A hook or callback may show or close this or another dialog: whatever state it leaves
// wins, and the interrupted sequence stops there.
class UIDialog : public engine::Component {
public:
    static constexpr std::string_view OPEN_ANIM_NAME = "Open";
    static constexpr std::string_view CLOSE_ANIM_NAME = "Close";
    static constexpr std::string_view TEMPLATE_PREFIX = "Prefabs/";

    enum class ReadyState {
        IDLE = 0,
        READY = 1,
        OPEN_ANIM_START = 2,
        OPEN_ANIM_PLAYING = 3,
        OPEN_ANIM_COMPLETE = 4,
        WILL_CLOSE = 5,
        CLOSE_ANIM_START = 6,
        CLOSE_ANIM_PLAYING = 7,
        CLOSE_ANIM_COMPLETE = 8,
        HIDDEN = 9,
    };

    // Plays "Open" and "Close"; may be absent (both sequences then finish at once).
    engine::Animator* anim = nullptr;
    // Whether the current show or close plays its animation.
    bool isPlayAnim = true;
    QX::Callback<> beforeShowCallback;
    QX::Callback<> afterShowCallback;
    QX::Callback<> beforeCloseCallback;
    QX::Callback<> afterCloseCallback;

    void Show(bool playAnim);
    void Close(bool playAnim);
    ReadyState GetState() const { return state; }
    // The dialog object's own active flag, whatever its parents are.
    bool GetDialogActiveSelf() const;
    // Plays a state on anim without enabling it and without touching the state machine.
    void PlayAnim(std::string_view st);
    void ChangeReadyState(ReadyState st, bool isUpdate);
    // Runs the state machine from the current state until it has to wait.
    void UpdateState();
    void PlayOpenAnimation();
    void PlayCloseAnimation();

    // Makes a dialog from the template "Prefabs/<name>" (name empty: T's class name) under
    // parent, filling the area its anchors give it. The dialog is IDLE and hidden (its object
    // inactive) until shown. nullptr (logged) when there is no such template or it holds no T.
    template <class T>
    static T* Create(engine::Object* parent, std::string_view name = {});

    // The open dialog drawn last (shown or showing, not closing); none when no dialog is open.
    static UIDialog* TopmostOpen(const engine::Scene& scene);
    // Tab, the arrows and Enter among the buttons while this dialog is the topmost.
    const DialogKeyFocus& KeyFocus() const { return keyFocus; }

    void LateUpdate() override;
    void OnDestroy() override;

protected:
    virtual void BeforeShow() {}
    virtual void AfterShow() {}
    virtual void BeforeClose() {}
    virtual void AfterClose() {}

private:
    static engine::Object* Instantiate(engine::Object* parent, std::string_view name,
                                       std::string_view typeName);
    static void Discard(engine::Object& instance, std::string_view path);
    static std::string ClassName(std::string_view qualified);
    template <class T>
    static std::string TypeNameOf() {
        return ClassName(QX::TypeName<T>());
    }

    // Starts the named animation when the animator can run it; false when the sequence must
    // go on at once.
    bool StartAnimation(std::string_view name);
    bool AnimationOver(std::string_view name) const;
    // Leaves anim at the end of "Open", where a dialog shown without its animation must look.
    void SettleOpenPose();

    ReadyState state = ReadyState::IDLE;
    DialogKeyFocus keyFocus;
};

template <class T>
T* UIDialog::Create(engine::Object* parent, std::string_view name) {
    static_assert(std::is_base_of_v<UIDialog, T>, "Create makes dialogs");
    const std::string typeName = TypeNameOf<T>();
    engine::Object* instance = Instantiate(parent, name, typeName);
    if (instance == nullptr) return nullptr;
    T* dialog = instance->template GetComponent<T>();
    if (dialog == nullptr) Discard(*instance, name.empty() ? typeName : name);
    return dialog;
}

}  // namespace Velquor
