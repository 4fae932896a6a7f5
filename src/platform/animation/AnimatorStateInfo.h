#pragma once
#include <string>
#include <string_view>

namespace engine {

// What a layer of an animator is playing, at the moment it was asked.
struct AnimatorStateInfo {
    std::string layerName;
    std::string stateName;     // empty when the animator has no such layer
    float normalizedTime = 0;  // time into the state / its length; passes 1 and goes on
    float length = 0;          // the state's length in seconds
    float speed = 1;           // the state's own speed
    bool loop = false;

    // The state's name, or its full name "Layer.State".
    bool IsName(std::string_view name) const {
        if (stateName.empty()) return false;
        if (name == stateName) return true;
        return name.size() == layerName.size() + 1 + stateName.size() && name.starts_with(layerName) &&
               name[layerName.size()] == '.' && name.ends_with(stateName);
    }
};

}  // namespace engine
