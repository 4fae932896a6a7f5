#pragma once
#include "platform/core/Engine.h"

namespace engine {

// State that belongs to one engine but is reached through static calls (Screen::width(),
// Debug::Log): each engine keeps its own as a service, so two engines in one process never see
// each other's. While no engine is running the calls reach the host's copy; what the host sets
// then is where every engine's own copy starts, when the engine first needs it.
template <class T>
T& HostLocal() {
    static T state;
    return state;
}

template <class T>
struct EngineLocalState {
    explicit EngineLocalState(Engine&) : value(HostLocal<T>()) {}
    T value;
};

template <class T>
T& EngineLocal() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->Service<EngineLocalState<T>>().value : HostLocal<T>();
}

}  // namespace engine
