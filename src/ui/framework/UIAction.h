// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Animator;
class Component;
}  // namespace engine

namespace Velquor {

class UIDialog;
class UIStatusController;

// One step of the UI animation queue: open or close a dialog, play or stop an animator state,
// switch a status controller, or wait. A plain value; the queue keeps its own copies.
//
// A step whose target is missing (never given, or destroyed meanwhile) or whose argument cannot
// be read logs why and then counts as complete, so that a queue never hangs on it. Dialogs,
// their animators and status controllers tell the queue when they go; any other animator must
// outlive the steps that name it.
class UIAction {
public:
    enum class ActionType {
        DIALOG_OPEN = 0,
        DIALOG_CLOSE = 1,
        ANIMATOR_PLAY = 2,
        ANIMATOR_STOP = 3,
        STATUS_CHANGE = 4,
        WAIT_FOR_SECONDS = 5,
    };
    enum class ActionStatus { ACTION_IDLE = 0, ACTION_PLAYING = 1 };

    ActionType type = ActionType::DIALOG_OPEN;
    ActionStatus status = ActionStatus::ACTION_IDLE;
    UIDialog* dialog = nullptr;
    engine::Animator* animator = nullptr;
    UIStatusController* stController = nullptr;
    // The state name (ANIMATOR_PLAY), the status number (STATUS_CHANGE) or the seconds
    // (WAIT_FOR_SECONDS), as text.
    std::string arg;
    // Game clock when a wait started.
    double startTime = 0;

    void SetActionObject(UIDialog* target, ActionType at);
    void SetActionObject(engine::Animator* target, ActionType at, std::string statusName);
    void SetActionObject(UIStatusController* target, ActionType at, int st);
    // Sets anything only for WAIT_FOR_SECONDS.
    void SetActionObject(ActionType at, float seconds);
    void ChangeStatus(ActionStatus st) { status = st; }
    void Play(bool anim);
    bool CheckComplete();

    // Same type, targets and argument: what RemoveQueue looks for.
    bool SameStep(const UIAction& other) const;
    // The target is going away: the step no longer reaches it.
    void Forget(const engine::Component& target);

    static std::optional<int> ParseStatus(std::string_view text);
    static std::optional<double> ParseSeconds(std::string_view text);

private:
    // Logs and marks the step as passed.
    void Fail(std::string_view why);
    bool TargetMissing() const;

    bool passed = false;
};

}  // namespace Velquor
