// SPDX-License-Identifier: MIT
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Task.h"

namespace engine {
namespace {

// The first object in tree order that matches, looking below active objects only.
template <class Match>
Object* FirstActive(const std::vector<Object*>& roots, Match match) {
    Object* found = nullptr;
    // The lambda takes itself as self in order to recurse. True means found and ends the walk at
    // every level; an inactive object returns false before its children are visited.
    auto visit = [&](auto& self, Object& o) -> bool {
        if (!o.IsActiveSelf()) return false;
        if (match(o)) {
            found = &o;
            return true;
        }
        for (Object* child : o.Children())
            if (self(self, *child)) return true;
        return false;
    };
    for (Object* root : roots)
        if (visit(visit, *root)) break;
    return found;
}

}  // namespace

Scene::Scene(Engine& engine) : engine(&engine) {}

Scene::~Scene() {
    DestroyAllNow();
}

Object& Scene::CreateObject(std::string name, Object* parent) {
    // A parent already marked would take the new object with it at the next flush, so the object
    // becomes a root instead.
    if (parent && parent->destroyPending) parent = nullptr;
    auto owned = std::unique_ptr<Object>(new Object(*this, std::move(name)));
    Object& object = *owned;
    // The map owns the object; roots, children and parent are plain pointers to it.
    objects.emplace(&object, std::move(owned));
    object.parent = parent;
    (parent ? parent->children : roots).push_back(&object);
    return object;
}

void Scene::Destroy(Object& object) {
    if (object.destroyPending) return;
    // The whole subtree is marked so nothing below is destroyed twice or used afterwards.
    auto mark = [](auto& self, Object& o) -> void {
        o.destroyPending = true;
        for (Object* child : o.children) self(self, *child);
    };
    mark(mark, object);
    // Only the object itself is queued. A child destroyed earlier in the frame is queued as well,
    // which FlushDestroyed sorts out.
    pendingDestroy.push_back(&object);
}

void Scene::Clear(bool keepDontDestroyOnLoad) {
    auto snapshot = roots;
    for (Object* root : snapshot)
        if (!(keepDontDestroyOnLoad && root->dontDestroyOnLoad)) Destroy(*root);
}

void Scene::FlushDestroyed() {
    // OnDisable and OnDestroy may call Destroy again, so batches are taken until none is left.
    while (!pendingDestroy.empty()) {
        auto batch = std::move(pendingDestroy);
        pendingDestroy.clear();
        // Keep only the top of each marked subtree; its children go with it.
        std::vector<Object*> tops;
        for (Object* o : batch) {
            bool underMarked = false;
            // If a child and then its parent were destroyed, the batch holds both. Destroying the
            // parent frees the child, so keeping the child's entry would leave a dangling pointer.
            for (Object* p = o->parent; p; p = p->parent)
                if (p->destroyPending) {
                    underMarked = true;
                    break;
                }
            if (!underMarked && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
        }
        for (Object* o : tops) DestroyNow(*o);
    }
}

void Scene::DestroyAllNow() {
    // Callbacks may create new roots while everything is torn down, hence several rounds. The cap
    // of 8 stops objects that keep recreating each other from looping forever.
    for (int round = 0; round < 8 && !roots.empty(); ++round) {
        auto snapshot = roots;
        for (Object* root : snapshot) Destroy(*root);
        FlushDestroyed();
    }
}

void Scene::DestroyNow(Object& object) {
    object.destroyPending = true;
    // Read before detaching, while the parents still count. The walk then combines it with each
    // activeSelf, so OnDisable reaches only enabled components that were really active.
    bool active = object.IsActiveInHierarchy();
    auto visit = [&](auto& self, Object& o, bool activeHere) -> void {
        activeHere = activeHere && o.activeSelf;
        // An index survives the vector growing if a callback adds a component; an iterator would
        // not.
        for (std::size_t i = 0; i < o.components.size(); ++i) {
            Component& c = *o.components[i];
            if (c.destroyed) continue;
            if (activeHere && c.enabled) c.OnDisable();
            c.OnDestroy();
            c.destroyed = true;
            // Stopped after the callbacks, so a task started for this component in OnDestroy ends
            // too.
            engine->GetTasks().StopAll(&c);
        }
        engine->ForgetObject(o);
        // A copy, since callbacks further down may change the child list.
        auto children = o.children;
        for (Object* child : children) self(self, *child, activeHere);
    };
    visit(visit, object, active);
    // The sibling list depends on the parent, so this must come before parent is cleared. The
    // object has to be in that list.
    auto& list = object.SiblingList();
    list.erase(std::find(list.begin(), list.end(), &object));
    object.parent = nullptr;
    Release(object);
}

// Frees bottom up, children before the object. The reference is dead after the erase.
void Scene::Release(Object& object) {
    for (Object* child : object.children) Release(*child);
    object.children.clear();
    objects.erase(&object);
}

Object* Scene::FindWithTag(std::string_view tag) const {
    return FirstActive(roots, [&](const Object& o) { return o.tag == tag; });
}

// An inactive object hides its whole subtree, but the walk goes on below a match.
std::vector<Object*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    auto visit = [&](auto& self, Object& o) -> void {
        if (!o.IsActiveSelf()) return;
        if (o.tag == tag) out.push_back(&o);
        for (Object* child : o.Children()) self(self, *child);
    };
    for (Object* root : roots) visit(visit, *root);
    return out;
}

Object* Scene::Find(std::string_view name) const {
    if (name.empty()) return nullptr;
    std::size_t slash = name.find('/');
    if (slash != std::string_view::npos) {
        std::string_view first = name.substr(0, slash);
        // For "a/b/c" every root named "a" is asked for "b/c" in turn, so one without that path
        // does not end the search.
        for (Object* root : roots)
            if (root->name == first)
                if (Object* o = root->Find(name.substr(slash + 1))) return o;
        return nullptr;
    }
    return FirstActive(roots, [&](const Object& o) { return o.name == name; });
}

}  // namespace engine
