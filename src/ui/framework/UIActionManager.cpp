// SPDX-License-Identifier: MIT
#include "ui/framework/UIActionManager.h"

namespace Velquor {
namespace {

UIActionManager*& LiveManager() {
    static UIActionManager* live = nullptr;
    return live;
}

}  // namespace

UIActionManager::UIActionManager() {
    ResetQueue();
    LiveManager() = this;
}

UIActionManager::~UIActionManager() {
    if (LiveManager() == this) LiveManager() = nullptr;
}

UIActionManager* UIActionManager::Existing() {
    return LiveManager();
}

UIActionManager& UIActionManager::Append(UIAction action, bool anim) {
    queue.push_back({std::move(action), anim, nextSerial++});
    return *this;
}

UIActionManager& UIActionManager::AppendQueue(UIDialog* dialog, UIAction::ActionType at, bool anim) {
    UIAction action;
    action.SetActionObject(dialog, at);
    return Append(std::move(action), anim);
}

UIActionManager& UIActionManager::AppendQueue(engine::Animator* animator, UIAction::ActionType at,
                                              std::string statusName) {
    UIAction action;
    action.SetActionObject(animator, at, std::move(statusName));
    return Append(std::move(action), true);
}

UIActionManager& UIActionManager::AppendQueue(UIStatusController* stController, UIAction::ActionType at,
                                              int st) {
    UIAction action;
    action.SetActionObject(stController, at, st);
    return Append(std::move(action), true);
}

UIActionManager& UIActionManager::AppendQueue(UIAction::ActionType at, float st) {
    if (at != UIAction::ActionType::WAIT_FOR_SECONDS) return *this;
    UIAction action;
    action.SetActionObject(at, st);
    return Append(std::move(action), true);
}

UIActionManager& UIActionManager::AppendQueue(const UIAction& action, bool anim) {
    return Append(action, anim);
}

UIActionManager& UIActionManager::RunQueue() {
    if (state != ReadyState::IDLE) return *this;
    if (queue.empty()) {
        state = ReadyState::QUEUE_FINISHED;
    } else {
        currentQueueItem = queue.front();
        state = ReadyState::ACTION_START;
    }
    UpdateState();
    return *this;
}

void UIActionManager::RemoveQueue(const UIAction& action) {
    for (auto it = queue.begin(); it != queue.end(); ++it)
        if (it->action.SameStep(action)) {
            queue.erase(it);
            return;
        }
}

void UIActionManager::ResetQueue() {
    queue.clear();
    onQueueComplete.Clear();
    currentQueueItem.reset();
    state = ReadyState::IDLE;
}

void UIActionManager::UpdateState() {
    switch (state) {
        case ReadyState::IDLE:
            return;
        case ReadyState::ACTION_START: {
            if (!currentQueueItem) {
                state = ReadyState::ACTION_COMPLETE;
                UpdateState();
                return;
            }
            // The step plays from a copy: it may show a dialog whose hooks reset or restart
            // this queue, and then this entry is no longer the current one.
            QueueItem playing = *currentQueueItem;
            playing.action.Play(playing.playAnim);
            if (state == ReadyState::ACTION_START && currentQueueItem && currentQueueItem->serial == playing.serial) {
                currentQueueItem->action = playing.action;
                state = ReadyState::ACTION_PLAYING;
            }
            return;
        }
        case ReadyState::ACTION_PLAYING:
            if (currentQueueItem && !currentQueueItem->action.CheckComplete()) return;
            state = ReadyState::ACTION_COMPLETE;
            UpdateState();
            return;
        case ReadyState::ACTION_COMPLETE: {
            state = ReadyState::IDLE;
            // Only the step that played leaves: RemoveQueue may have taken it out already.
            if (!queue.empty() && currentQueueItem && queue.front().serial == currentQueueItem->serial)
                queue.pop_front();
            currentQueueItem.reset();
            RunQueue();
            return;
        }
        case ReadyState::QUEUE_FINISHED: {
            if (!onQueueComplete) {
                state = ReadyState::IDLE;
                return;
            }
            // Reset before the call, so that a callback which queues and runs new steps keeps them.
            QX::Callback<> done = std::move(onQueueComplete);
            ResetQueue();
            done();
            return;
        }
    }
}

void UIActionManager::Forget(const engine::Component& target) {
    for (QueueItem& item : queue) item.action.Forget(target);
    if (currentQueueItem) currentQueueItem->action.Forget(target);
}

void UIActionManager::LateUpdate() {
    if (state != ReadyState::IDLE && currentQueueItem) UpdateState();
}

}  // namespace Velquor
