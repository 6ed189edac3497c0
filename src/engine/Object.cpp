// SPDX-License-Identifier: MIT
#include "engine/Object.h"

#include <algorithm>
#include <optional>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

// Keeps the object tree consistent while objects are activated, reparented, reordered and given
// components. Links are raw pointers held on both sides, the parent pointer and the sibling list,
// and must change together. Changes to the effective active state end in PropagateActive(), which
// calls the component hooks down the subtree. The thread-local slot here names the owner during a
// component's construction; AddComponent restores the previous value afterwards, so nested
// construction works.
Object*& detail::ConstructingOwner() {
    static thread_local Object* owner = nullptr;
    return owner;
}

Object::Object(engine::Scene& scene, std::string name) : name(std::move(name)), scene(&scene) {}

Object::~Object() {
    // Components go first, while the object they belong to is still whole.
    components.clear();
}

Engine& Object::GetEngine() const {
    return scene->GetEngine();
}

Canvas* Object::RootCanvas() const {
    const Object* o = this;
    while (o->parent) o = o->parent;
    return o->canvas;
}

bool Object::IsActiveInHierarchy() const {
    for (const Object* o = this; o; o = o->parent)
        if (!o->activeSelf) return false;
    return true;
}

void Object::SetActive(bool active) {
    if (activeSelf == active) return;
    // Under an inactive ancestor both checks are false, so only the flag changes and no hook runs.
    bool before = IsActiveInHierarchy();
    activeSelf = active;
    bool after = IsActiveInHierarchy();
    if (before != after) PropagateActive(after);
}

void Object::PropagateActive(bool active) {
    TaskScheduler& tasks = GetEngine().GetTasks();
    // Components added meanwhile already match the new state: AddComponent saw it.
    const std::size_t count = components.size();
    // Indexing survives a hook that adds components and reallocates the vector; iterators would
    // not.
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *components[i];
        if (c.destroyed) continue;
        // Tasks stop even for disabled components, and before OnDisable() runs.
        if (!active) tasks.StopAll(&c);
        if (!c.enabled) continue;
        if (active)
            c.OnEnable();
        else
            c.OnDisable();
    }
    // Children switched off by themselves keep their state.
    auto snapshot = children;
    // Hooks may move children, so the loop walks a copy and skips those that no longer belong
    // here.
    for (Object* child : snapshot)
        if (child->parent == this && child->activeSelf) child->PropagateActive(active);
}

void Object::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object = this;
    components.push_back(std::move(component));
    // The owner is set and the component listed before Awake(), so Awake() can already look up its
    // siblings. It runs on inactive objects too.
    c.Awake();
    if (c.enabled && IsActiveInHierarchy() && !c.destroyed) c.OnEnable();
}

std::vector<Object*>& Object::SiblingList() {
    return parent ? parent->children : scene->roots;
}

bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* o = parent; o; o = o->parent)
        if (o == &ancestor) return true;
    return false;
}

bool Object::SetParent(Object* newParent, bool keepScreenPosition) {
    if (newParent == parent) return true;
    // A cycle would make every walk up the parent chain endless.
    if (newParent == this || (newParent && newParent->IsChildOf(*this))) {
        Log::Warning("SetParent refused: \"" + name + "\" cannot become a child of its own subtree");
        return false;
    }
    if (destroyPending || (newParent && newParent->destroyPending)) return false;
    std::optional<Vec2> screen;
    // Must be taken before relinking, as it depends on the old ancestors.
    if (keepScreenPosition) screen = Canvas::CanvasToScreen({0, 0}, *this);
    bool before = IsActiveInHierarchy();
    auto& oldList = SiblingList();
    // SiblingList() follows the parent pointer, so the removal has to precede the assignment below
    // and the push_back has to follow it.
    oldList.erase(std::find(oldList.begin(), oldList.end(), this));
    parent = newParent;
    SiblingList().push_back(this);
    if (screen) {
        Affine parentToScreen = parent ? Canvas::LocalToScreen(*parent) : Canvas::RootToScreen(*this);
        transform.SetLocalPosition(parentToScreen.Inverse().Apply(*screen));
    }
    bool after = IsActiveInHierarchy();
    if (before != after) PropagateActive(after);
    return true;
}

int Object::GetSiblingIndex() const {
    auto& list = const_cast<Object*>(this)->SiblingList();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Object::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    list.erase(std::find(list.begin(), list.end(), this));
    // Clamped after the removal, so the size is the last valid slot: with three siblings, index 5
    // becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Object::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

void Object::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Object* Object::Find(std::string_view path) const {
    const Object* current = this;
    while (!path.empty() && current) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/Pivot//Front" equals "Pivot/Front".
        if (part.empty()) continue;
        const Object* next = nullptr;
        for (Object* child : current->children)
            if (child->name == part) {
                next = child;
                // The first match is final: if it lacks the rest of the path, a later sibling of
                // the same name is not tried.
                break;
            }
        current = next;
    }
    // A path with no names never leaves this object and yields nullptr.
    return current == this ? nullptr : const_cast<Object*>(current);
}

}  // namespace engine
