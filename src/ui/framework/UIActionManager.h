// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "sdk/core/Callback.h"
#include "sdk/core/Singleton.h"
#include "ui/framework/UIAction.h"

namespace engine {
class Animator;
}

namespace Velquor {

class UIDialog;
class UIStatusController;

// Plays UI steps strictly one after another. Appends only queue a step; RunQueue starts the
// queue unless it runs already (steps appended meanwhile play in turn). A step's completion is
// first tested at the poll after it started (LateUpdate, once a frame); the poll that finds it
// complete starts the next one at once. When the queue runs empty, the completion callback (one
// shot) is called.
//   IDLE -> ACTION_START -> ACTION_PLAYING -> ACTION_COMPLETE -> IDLE -> ... -> QUEUE_FINISHED -> IDLE
class UIActionManager : public QX::Singleton<UIActionManager> {
public:
    enum class ReadyState { ACTION_START = 0, ACTION_PLAYING = 1, ACTION_COMPLETE = 2, QUEUE_FINISHED = 3, IDLE = 4 };

    struct QueueItem {
        UIAction action;
        // Only dialog steps use it.
        bool playAnim = true;
        std::uint64_t serial = 0;
    };

    UIActionManager();
    ~UIActionManager() override;
    // The manager of this run if one was made already; never makes one (for teardown paths).
    static UIActionManager* Existing();

    UIActionManager& AppendQueue(UIDialog* dialog, UIAction::ActionType at, bool anim);
    UIActionManager& AppendQueue(engine::Animator* animator, UIAction::ActionType at, std::string statusName);
    UIActionManager& AppendQueue(UIStatusController* stController, UIAction::ActionType at, int st);
    // Only a WAIT_FOR_SECONDS appends anything.
    UIActionManager& AppendQueue(UIAction::ActionType at, float st);
    UIActionManager& AppendQueue(const UIAction& action, bool anim);
    UIActionManager& RunQueue();
    // Removes the first queued step that is the same step; a step already playing plays on.
    void RemoveQueue(const UIAction& action);
    bool IsQueueRunning() const { return state != ReadyState::IDLE; }
    void OnQueueComplete(QX::Callback<> cb) { onQueueComplete = std::move(cb); }
    void ResetQueue();
    void Init() {}

    ReadyState GetState() const { return state; }
    const std::deque<QueueItem>& Queue() const { return queue; }
    void UpdateState();
    // Steps stop reaching a component that goes away.
    void Forget(const engine::Component& target);

    void LateUpdate() override;

private:
    UIActionManager& Append(UIAction action, bool anim);

    std::deque<QueueItem> queue;
    QX::Callback<> onQueueComplete;
    std::optional<QueueItem> currentQueueItem;
    ReadyState state = ReadyState::IDLE;
    std::uint64_t nextSerial = 1;
};

}  // namespace Velquor
