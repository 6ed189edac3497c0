// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"

namespace engine {

class Canvas;
class Engine;
class Scene;

namespace detail {
// The object a component being constructed by AddComponent belongs to.
Object*& ConstructingOwner();
}  // namespace detail

// A scene object: a rect transform, ordered children (child order = draw order, the last is drawn
// on top) and components. Objects are made by Scene::CreateObject and owned by the scene.
class Object {
public:
    std::string name;
    std::string tag;
    // Survives Scene::Clear(true).
    bool dontDestroyOnLoad = false;
    // Hit by the pointer even without a raycast-target image.
    bool raycastTarget = false;
    // Children are drawn and hit only inside this object's screen rect.
    bool clipChildren = false;
    // Multiplies the opacity of everything drawn in this subtree.
    float alpha = 1;

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    void SetActive(bool active);
    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const;

    Object* Parent() const { return parent; }
    const std::vector<Object*>& Children() const { return children; }
    // nullptr makes it a root. Refused (false) for its own descendants and destroyed objects.
    // keepScreenPosition moves the anchored position so the pivot stays where it is on screen;
    // otherwise the anchored values are kept and the object moves with its new parent.
    bool SetParent(Object* newParent, bool keepScreenPosition = false);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A descendant by names separated by '/', e.g. "Pivot/Front"; nullptr when absent.
    Object* Find(std::string_view path) const;
    bool IsChildOf(const Object& ancestor) const;

    RectTransform& Transform() { return transform; }
    const RectTransform& Transform() const { return transform; }

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        Object*& slot = detail::ConstructingOwner();
        Object* previous = std::exchange(slot, this);
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        slot = previous;
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Depth first, this object included; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Object* child : children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectComponents<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    engine::Scene& Scene() const { return *scene; }
    Engine& GetEngine() const;
    // Marked by Scene::Destroy; the object goes at the end of the frame.
    bool IsDestroyed() const { return destroyPending; }
    // The canvas on this object's root, if any.
    Canvas* RootCanvas() const;

private:
    friend class Scene;
    friend class Canvas;

    Object(engine::Scene& scene, std::string name);
    void AttachComponent(std::unique_ptr<Component> component);
    // Calls OnEnable/OnDisable in the subtree after its active-in-hierarchy state changed.
    void PropagateActive(bool active);
    std::vector<Object*>& SiblingList();
    template <class T>
    void CollectComponents(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !IsActiveInHierarchy()) return;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Object* child : children) child->CollectComponents<T>(out, includeInactive);
    }

    engine::Scene* scene;
    Object* parent = nullptr;
    std::vector<Object*> children;
    std::vector<std::unique_ptr<Component>> components;
    RectTransform transform{*this};
    Canvas* canvas = nullptr;
    bool activeSelf = true;
    bool destroyPending = false;
};

}  // namespace engine
