// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"

namespace engine {

// Calls its listeners on a click (press and release on it without a drag). Shows the press
// and a non-interactable state by tinting the Image on its object, if any.
class Button : public Component {
public:
    std::vector<std::function<void()>> onClick;
    bool interactable = true;

    void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
    void RemoveAllListeners() { onClick.clear(); }
    // What a click does, callable from code.
    void Click();

    bool HandlesPointer() const override { return true; }
    // Drags go on to an enclosing scroll view.
    bool HandlesDrag() const override { return false; }
    void OnPointerDown(PointerEvent&) override;
    void OnPointerUp(PointerEvent&) override;
    void OnPointerClick(PointerEvent&) override;
    void LateUpdate() override { ShowState(); }
    void OnDisable() override;

private:
    void ShowState();
    bool pressed = false;
};

// A button that flips isOn and shows `graphic` while on.
class Toggle : public Component {
public:
    bool isOn = false;
    Object* graphic = nullptr;
    bool interactable = true;
    std::vector<std::function<void(bool)>> onValueChanged;

    void SetIsOn(bool value, bool notify = true);
    void AddListener(std::function<void(bool)> fn) { onValueChanged.push_back(std::move(fn)); }

    void Start() override;
    bool HandlesPointer() const override { return true; }
    bool HandlesDrag() const override { return false; }
    void OnPointerClick(PointerEvent&) override;
};

}  // namespace engine
