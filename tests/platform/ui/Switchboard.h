#pragma once
// A target for bound calls: each operation writes what it was called with into `calls`.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace engine::testing {

class Switchboard : public Component {
    ENGINE_TYPE(Switchboard, Component)
public:
    void Started() { calls.push_back("Started"); }
    void Pick(int index, std::string why) { calls.push_back("Pick " + std::to_string(index) + " " + why); }
    void SetFlag(bool on) { calls.push_back(on ? "SetFlag true" : "SetFlag false"); }
    void SetLevel(float level) { calls.push_back("SetLevel " + std::to_string(level)); }
    std::vector<std::string> calls;
};

// Adds a switchboard on a new object `name` under `parent`.
inline Switchboard& AddSwitchboard(Engine& engine, const std::string& name, Transform* parent = nullptr) {
    return engine.CreateObject(name, parent).AddComponent<Switchboard>();
}

}  // namespace engine::testing
