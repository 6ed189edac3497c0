// SPDX-License-Identifier: MIT
#include "ui/framework/UIAction.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/Animator.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "ui/framework/UIDialog.h"
#include "ui/framework/UIStatusController.h"
#include "ui/framework/Utils.h"

namespace Velquor {
namespace {

// Game time is a sum of frame steps: thirty steps of 1/60 s fall short of 0.5 s by a rounding
// error, and a half-second wait must still end on the thirtieth frame.
constexpr double CLOCK_TOLERANCE = 1e-6;

// Without a current engine the time is 0.
double GameClock() {
    engine::Engine* engine = engine::Engine::Current();
    return engine != nullptr ? engine->GetClock().Time() : 0;
}

// Strips spaces and tabs only. The result is a view into the caller's text and lives no longer
// than that.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

// Each overload sets the type and its own target or argument; whatever an earlier call stored in
// the other fields stays.
void UIAction::SetActionObject(UIDialog* target, ActionType at) {
    type = at;
    dialog = target;
}

void UIAction::SetActionObject(engine::Animator* target, ActionType at, std::string statusName) {
    type = at;
    animator = target;
    arg = std::move(statusName);
}

// The number is kept as text in `arg`, the field the other kinds of step use too; Play and
// CheckComplete parse it back.
void UIAction::SetActionObject(UIStatusController* target, ActionType at, int st) {
    type = at;
    stController = target;
    arg = std::to_string(st);
}

void UIAction::SetActionObject(ActionType at, float seconds) {
    // Another type has no use for seconds, so the call then leaves the action as it was.
    if (at != ActionType::WAIT_FOR_SECONDS) return;
    type = at;
    arg = fmt::format("{}", seconds);
}

// The whole trimmed text must be one number that fits an int: " 12 " gives 12, while "12a", "+12"
// and blank text give nothing.
std::optional<int> UIAction::ParseStatus(std::string_view text) {
    text = Trimmed(text);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<double> UIAction::ParseSeconds(std::string_view text) {
    text = Trimmed(text);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan". An infinite wait would never end, so both are
    // turned down.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A failed step counts as passed: CheckComplete then reports it complete, so whoever waits for it
// isn't held up.
void UIAction::Fail(std::string_view why) {
    Utils::DebugLog(EventDefine::DebugType::DATA_ERROR, why);
    passed = true;
    status = ActionStatus::ACTION_IDLE;
}

bool UIAction::TargetMissing() const {
    switch (type) {
        case ActionType::DIALOG_OPEN:
        case ActionType::DIALOG_CLOSE:
            return dialog == nullptr;
        case ActionType::ANIMATOR_PLAY:
        case ActionType::ANIMATOR_STOP:
            return animator == nullptr;
        case ActionType::STATUS_CHANGE:
            return stController == nullptr;
        case ActionType::WAIT_FOR_SECONDS:
            return false;
    }
    // Reached only by a type outside the enumerators, which CheckComplete then treats as complete.
    return true;
}

void UIAction::Play(bool anim) {
    // Clears an earlier failure, so that a step can be played again after its target or argument
    // is put right.
    passed = false;
    switch (type) {
        case ActionType::DIALOG_OPEN:
        case ActionType::DIALOG_CLOSE:
            if (dialog == nullptr) return Fail("dialog cannot be null");
            // Set before the call, so that code run from Show or Close already finds the step
            // playing.
            status = ActionStatus::ACTION_PLAYING;
            if (type == ActionType::DIALOG_OPEN)
                dialog->Show(anim);
            else
                dialog->Close(anim);
            return;
        case ActionType::ANIMATOR_PLAY:
            if (animator == nullptr) return Fail("animator cannot be null");
            status = ActionStatus::ACTION_PLAYING;
            // DialogClips::Attach leaves its animator disabled, so it is switched on before the
            // state is played.
            animator->SetEnabled(true);
            animator->Play(arg);
            return;
        case ActionType::ANIMATOR_STOP:
            if (animator == nullptr) return Fail("animator cannot be null");
            status = ActionStatus::ACTION_IDLE;
            animator->SetEnabled(false);
            return;
        case ActionType::STATUS_CHANGE: {
            if (stController == nullptr) return Fail("stController cannot be null");
            const std::optional<int> st = ParseStatus(arg);
            if (!st) return Fail("status \"" + arg + "\" is not a number");
            status = ActionStatus::ACTION_PLAYING;
            stController->SetStatus(*st);
            // A status the controller does not have would never be reached.
            if (stController->currentStatus != *st)
                Fail("status " + arg + " is not one of the controller's " +
                     std::to_string(stController->statusConfigs.size()));
            return;
        }
        case ActionType::WAIT_FOR_SECONDS:
            startTime = GameClock();
            if (!ParseSeconds(arg)) return Fail("wait \"" + arg + "\" is not a number of seconds");
            status = ActionStatus::ACTION_PLAYING;
            return;
    }
}

// Meant to be polled after Play. An earlier failure or a missing target completes the step first,
// so the switch below can use the target's pointer without a check of its own.
bool UIAction::CheckComplete() {
    bool complete = passed;
    if (!complete && TargetMissing()) {
        // Gone while it played: passed as one that never had a target.
        if (status == ActionStatus::ACTION_PLAYING) Fail("the step's target went away while it played");
        complete = true;
    }
    if (!complete) {
        switch (type) {
            case ActionType::DIALOG_OPEN:
            case ActionType::DIALOG_CLOSE:
                complete = dialog->GetState() == UIDialog::ReadyState::IDLE;
                break;
            case ActionType::ANIMATOR_PLAY:
                // Leaving the state counts as done too; otherwise an animator that moved on to
                // another state before the end would hold the step up for good.
                complete = animator->CurrentState() != arg || animator->NormalizedTime() >= 1;
                break;
            case ActionType::ANIMATOR_STOP:
                complete = true;
                break;
            case ActionType::STATUS_CHANGE:
                // An int never equals an empty optional, so unreadable text can't match here; Play
                // has already failed such a step.
                complete = stController->currentStatus == ParseStatus(arg);
                break;
            case ActionType::WAIT_FOR_SECONDS:
                // The tolerance lets a 0.5 s wait end when the summed clock shows 0.4999999 s.
                // Text that no longer parses counts as a wait of 0.
                complete = GameClock() - startTime + CLOCK_TOLERANCE >= ParseSeconds(arg).value_or(0);
                break;
        }
    }
    if (complete) status = ActionStatus::ACTION_IDLE;
    return complete;
}

// Compares what the step is set to do, not its progress: status, passed and startTime are left
// out. Arguments are compared as text, so "1" and "1.0" differ.
bool UIAction::SameStep(const UIAction& other) const {
    return type == other.type && dialog == other.dialog && animator == other.animator &&
           stController == other.stController && arg == other.arg;
}

// Clears the pointers to this component. A step playing on it is then found without a target at
// its next CheckComplete, which logs that and lets it pass. The casts bring each pointer to the
// shared base type, so that the addresses can be compared.
void UIAction::Forget(const engine::Component& target) {
    if (dialog != nullptr && static_cast<const engine::Component*>(dialog) == &target) dialog = nullptr;
    if (animator != nullptr && static_cast<const engine::Component*>(animator) == &target) animator = nullptr;
    if (stController != nullptr && static_cast<const engine::Component*>(stController) == &target)
        stController = nullptr;
}

}  // namespace Velquor
