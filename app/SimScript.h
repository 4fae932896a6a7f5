#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"

// One step of a simulator script: at a moment of real time since the run began, one action.
struct SimStep {
    enum class Kind { Call, Joystick, Touchpad, Key, Teleport, Ads };
    double at = 0;
    Kind kind = Kind::Call;
    std::string type;       // Call: the component type
    std::string operation;  // Call: the operation
    nlohmann::json args = nlohmann::json::array();
    engine::Vector2 axes;  // Joystick, Touchpad
    std::string name;      // Key: the key; Teleport: the object beside which the player goes
    nlohmann::json ads;    // Ads: the advertising SDK's settings to change (AdSdkBehaviour keys)
};

// A script's steps in the order they run (by time, file order among equal times).
struct SimScript {
    std::vector<SimStep> steps;
};

// Reads a script file. Throws std::runtime_error naming the file, the step and the reason.
SimScript ReadSimScript(const std::filesystem::path& file);
SimScript ParseSimScript(const nlohmann::json& document, const std::string& fileName);
