// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Task.h"

namespace engine {

class Engine;
class Graphic;
class Object;
struct PointerEvent;

// Behaviour attached to an Object. The scene calls the lifecycle hooks:
// Awake when added, OnEnable/OnDisable when it becomes (in)active, Start before its first
// Update, Update/LateUpdate every frame while active, OnDestroy when its object goes.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // The component as a drawn one (`Graphic`), else nullptr: asked of every component every
    // frame, where a cast's type search would cost more than the question.
    virtual Graphic* AsGraphic() { return nullptr; }

    // Pointer events reach the first object (under the pointer, then its ancestors) holding a
    // component that answers true; every such component on that object receives them.
    virtual bool HandlesPointer() const { return false; }
    // Drag events may go to another ancestor (a scroll view around buttons).
    virtual bool HandlesDrag() const { return HandlesPointer(); }
    virtual void OnPointerDown(PointerEvent&) {}
    virtual void OnPointerUp(PointerEvent&) {}
    virtual void OnPointerClick(PointerEvent&) {}
    virtual void OnBeginDrag(PointerEvent&) {}
    virtual void OnDrag(PointerEvent&) {}
    virtual void OnEndDrag(PointerEvent&) {}

    // Valid from the constructor on (the owner is known while AddComponent constructs).
    Object& GetObject() const { return *object; }
    Object& Obj() const { return *object; }
    Engine& GetEngine() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsStarted() const { return started; }

    // Runs the task at once up to its first wait. Tasks stop when this component is destroyed
    // or its object is deactivated; starting one on an inactive object is refused (empty handle).
    TaskHandle StartTask(Task task);
    void StopTask(TaskHandle handle);
    void StopAllTasks();
    bool IsTaskRunning(TaskHandle handle) const;

private:
    friend class Object;
    friend class Scene;
    friend class Engine;

    Object* object;
    bool enabled = true;
    bool started = false;
    bool destroyed = false;
};

}  // namespace engine
