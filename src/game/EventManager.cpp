// SPDX-License-Identifier: MIT
#include "game/EventManager.h"

#include <cstdint>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace brimlow {

namespace {

// Passes the game's messages on to the dispatcher of the current engine, which is looked up anew
// on each call. Without an engine Dispatcher warns and returns null, and the request ends there.
// Data posts first get a text form for the log, then travel on as std::any through Post.
engine::MessageDispatcher* Dispatcher() {
    engine::Engine* current = engine::Engine::Current();
    if (current == nullptr) {
        engine::Log::Warning("EventManager: no engine, message dropped");
        return nullptr;
    }
    return &current->GetMessages();
}

// The fold tries the types from left to right and stops at the first exact match, so any_cast
// cannot throw. The comma makes a match count as true even when its text is empty.
template <class... Ts>
bool TryText(const std::any& data, std::string& text) {
    return ((data.type() == typeid(Ts) &&
             (text = EventManager::DataText(std::any_cast<const Ts&>(data)), true)) ||
            ...);
}

}  // namespace

engine::ListenerId EventManager::AddListener(std::string_view msgType, Handler handler) {
    engine::Log::Debug(fmt::format("AddListener : {}", msgType));
    engine::MessageDispatcher* dispatcher = Dispatcher();
    return dispatcher ? dispatcher->AddListener(msgType, std::move(handler)) : 0;
}

void EventManager::RemoveListener(std::string_view msgType, engine::ListenerId id) {
    engine::Log::Debug(fmt::format("RemoveListener : {}", msgType));
    if (engine::MessageDispatcher* dispatcher = Dispatcher()) dispatcher->RemoveListener(msgType, id);
}

void EventManager::ClearListeners() {
    if (engine::MessageDispatcher* dispatcher = Dispatcher()) dispatcher->Clear();
}

void EventManager::PostMessage(std::string_view msgType) {
    engine::Log::Debug(fmt::format("PostMessage : {}", msgType));
    if (engine::MessageDispatcher* dispatcher = Dispatcher()) dispatcher->Post(msgType);
}

// The text is taken before the data is moved from.
void EventManager::PostMessageData(std::string_view msgType, std::any data) {
    const std::string text = DataText(data);
    Post(msgType, text, std::move(data));
}

std::string EventManager::DataText(const std::any& data) {
    std::string text;
    // Only a value stored as exactly one of these types gets text; an enum or a class inside the
    // std::any gives "", though the template overload can format it when passed directly.
    TryText<bool, int, long, long long, unsigned, unsigned long, unsigned long long, std::int8_t,
            std::uint8_t, std::int16_t, std::uint16_t, float, double, std::string, const char*,
            std::string_view>(data, text);
    return text;
}

void EventManager::Post(std::string_view msgType, const std::string& text, std::any data) {
    engine::Log::Debug(fmt::format("PostMessage : {} , data : {}", msgType, text));
    if (engine::MessageDispatcher* dispatcher = Dispatcher()) dispatcher->Post(msgType, std::move(data));
}

}  // namespace brimlow
