// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "sdk/core/EngineRun.h"
#include "sdk/core/TypeName.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace QX {

// Base of the managers that exist once per run: T derives from Singleton<T>. Instance() adopts
// an active T placed in the scene or creates one on an object "(singleton) <type>" that
// survives scene changes. Once the instance of T has been destroyed, Instance() answers null
// for the rest of that engine's run (a new engine starts afresh).
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        State& state = GetState();
        const std::string typeName = TypeName<T>();
        const std::uint64_t run = EngineRun::Current();
        if (run == 0) {
            engine::Log::Warning("[Singleton] Instance '" + typeName +
                                 "' asked for without a running engine - returning null.");
            return nullptr;
        }
        if (state.applicationIsQuitting && state.quitRun == run) {
            engine::Log::Warning("[Singleton] Instance '" + typeName +
                                 "' already destroyed on application quit. Won't create again "
                                 "- returning null.");
            return nullptr;
        }
        std::lock_guard lock(state.lock);
        if (state.instance != nullptr && state.instanceRun == run) return state.instance;
        state.instance = nullptr;

        engine::Scene& scene = engine::Engine::Current()->GetScene();
        const auto found = scene.template FindObjectsOfType<T>();
        if (found.size() > 1) {
            Adopt(state, found.front(), run);
            engine::Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 "
                "singleton! Reopenning the scene might fix it.");
        } else if (found.empty()) {
            engine::Object& object = scene.CreateObject("(singleton) " + typeName);
            object.dontDestroyOnLoad = true;
            T& created = object.template AddComponent<T>();
            Adopt(state, &created, run);
            engine::Log::Info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" +
                              object.name + "' was created and kept alive across scene changes.");
        } else {
            Adopt(state, found.front(), run);
            engine::Log::Info("[Singleton] Using instance already created: " +
                              found.front()->GetObject().name);
        }
        return state.instance;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // The destructor, not OnDestroy, marks the end, so a derived OnDestroy cannot skip it.
    ~Singleton() override {
        if (singletonRun == 0) return;  // never handed out: a stray duplicate
        State& state = GetState();
        std::lock_guard lock(state.lock);
        state.applicationIsQuitting = true;
        state.quitRun = singletonRun;
        if (state.instanceBase == this) {
            state.instance = nullptr;
            state.instanceBase = nullptr;
        }
    }

protected:
    Singleton() = default;

private:
    struct State {
        T* instance = nullptr;
        const Singleton* instanceBase = nullptr;  // the same object, comparable while it dies
        std::uint64_t instanceRun = 0;
        // Recursive: T's Awake may itself ask for Instance().
        std::recursive_mutex lock;
        bool applicationIsQuitting = false;
        std::uint64_t quitRun = 0;
    };

    static State& GetState() {
        static State state;
        return state;
    }

    static void Adopt(State& state, T* component, std::uint64_t run) {
        state.instance = component;
        state.instanceBase = component;
        state.instanceRun = run;
        static_cast<Singleton*>(component)->singletonRun = run;
    }

    std::uint64_t singletonRun = 0;
};

}  // namespace QX
