// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Engine;

// The object tree. Owns every object; destruction is deferred to the end of the frame.
class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Object& CreateObject(std::string name, Object* parent = nullptr);
    // Marks the object and its subtree; they go at the end of the frame (OnDisable, OnDestroy,
    // their tasks and tweens stop).
    void Destroy(Object& object);
    // A scene change: destroys every root (at the end of the frame) except, when asked,
    // those marked dontDestroyOnLoad.
    void Clear(bool keepDontDestroyOnLoad = true);

    const std::vector<Object*>& Roots() const { return roots; }
    std::size_t ObjectCount() const { return objects.size(); }

    // Components of type T on active objects, enabled ones only, in tree order.
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Object* root : roots)
            for (T* t : root->GetComponentsInChildren<T>())
                if (t->IsEnabled()) out.push_back(t);
        return out;
    }
    // Active objects only, first in tree order.
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    // A plain name: the first active object of that name in tree order. "a/b/c": a path of
    // names from a root, followed whatever the objects' active state.
    Object* Find(std::string_view name) const;

    Engine& GetEngine() const { return *engine; }

    // Engine side: destroys what was marked this frame.
    void FlushDestroyed();
    // Destroys everything at once (engine shutdown).
    void DestroyAllNow();

private:
    friend class Object;

    void DestroyNow(Object& object);
    void Release(Object& object);

    Engine* engine;
    std::vector<Object*> roots;
    std::unordered_map<Object*, std::unique_ptr<Object>> objects;
    std::vector<Object*> pendingDestroy;
};

}  // namespace engine
